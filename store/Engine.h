#pragma once
// The database engine the program works through: databases, data sources and
// keyset recordsets over SQLite. Every failing operation throws EngineError.
// One class a header; this one brings them all in for the windows.

#include "store/EngineError.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/DataSource.h"
