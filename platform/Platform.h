#pragma once
// The platform layer: the desktop services the program's windows use, each in
// its own header. Every interaction a user answers goes through here, so tests
// script the answers with the Responder.

#include "platform/CommonDialog.h"
#include "platform/Cursor.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/HelpDocument.h"
#include "platform/HelpWindow.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "platform/WhatsThis.h"
