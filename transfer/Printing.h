#pragma once
// A vocabulary on paper: two columns (headword, its definitions), the file's
// name and the page number at the top of every page.

#include "store/Engine.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;

namespace transfer {

struct PrintLine {
    QString headword;
    QString definitions;   // joined by "; "
};

// The entries of the whole vocabulary (mode empty) or of one test mode, in the
// order the export writes them.
QList<PrintLine> PrintLines(const store::ConnectionPtr& conn, const QString& mode);

// Paints the lines on the device, page after page, and returns the number of
// pages. `title` heads every page beside "Page n of m".
int PaintLines(QPagedPaintDevice* device, const QList<PrintLine>& lines, const QString& title);

} // namespace transfer
