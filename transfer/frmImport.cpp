/*
 * Builds the import dialog: it reads a file's first rows, guesses the encoding, the separator and
 * what the columns hold, and shows how the rows would come out. A change to how the file is read
 * goes through readColumns(), which reads the rows again, refills the column lists and ends in
 * fillPreview(). A change to what a column means needs only fillPreview(), which maps the rows
 * kept in head_. mapping() is the one place that turns the controls into a Mapping. While filling_
 * is set, signals raised by refilling the controls start nothing.
 */
#include "transfer/frmImport.h"

#include "platform/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace transfer {

namespace {

constexpr int kImportHelpTopic = 5;

// The parent owns the control returned; the object name lets it be found with findChild().
QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& text)
{
    auto* o = new QRadioButton(text, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

} // namespace

frmImport::frmImport(TransferHost* host, const QString& file, QWidget* parent)
    : QDialog(parent), host_(host), file_(file)
{
    setObjectName(QStringLiteral("frmImport"));
    platform::SetWindowHelpTopic(this, 5);
    setWindowTitle(tr("Import Words"));

    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    // A file name is shown as it stands; under the label's automatic format, one containing "<b>"
    // could be taken for rich text.
    lblFile->setTextFormat(Qt::PlainText);
    lblFile->setText(tr("From: %1").arg(QFileInfo(file).fileName()));

    cboEncoding = combo(this, "cboEncoding");
    cboSeparator = combo(this, "cboSeparator");
    chkHeader = new QCheckBox(tr("&First row names the columns"), this);
    chkHtml = new QCheckBox(tr("Fields hold H&TML: keep the text only"), this);
    chkHtml->setObjectName(QStringLiteral("chkHtml"));
    // Stays hidden until readColumns() has a reason to offer it; mapping() counts a hidden box as
    // not ticked.
    chkHtml->hide();
    chkHeader->setObjectName(QStringLiteral("chkHeader"));
    cboHeadword = combo(this, "cboHeadword");
    lstDefinitions = new QListWidget(this);
    lstDefinitions->setObjectName(QStringLiteral("lstDefinitions"));
    // An item view takes no name from its label.
    lstDefinitions->setAccessibleName(tr("Definitions"));
    lstDefinitions->setMaximumHeight(90);
    lblColumns = new QLabel(this);
    lblColumns->setObjectName(QStringLiteral("lblColumns"));
    lblColumns->setTextFormat(Qt::PlainText);
    lblColumns->setWordWrap(true);
    lblColumns->hide();
    txtSplit = new QLineEdit(this);
    txtSplit->setObjectName(QStringLiteral("txtSplit"));
    txtSplit->setMaximumWidth(60);
    txtSplit->setToolTip(tr("One definitions field holds several, separated by this text (for example ; or |)"));
    cboTested = combo(this, "cboTested");
    cboCorrect = combo(this, "cboCorrect");
    cboLastOK = combo(this, "cboLastOK");
    cboLastTestedOn = combo(this, "cboLastTestedOn");
    cboStreak = combo(this, "cboStreak");

    grdPreview = new QTableWidget(this);
    grdPreview->setObjectName(QStringLiteral("grdPreview"));
    grdPreview->setAccessibleName(tr("Preview"));
    grdPreview->setColumnCount(3);
    grdPreview->setHorizontalHeaderLabels({tr("Headword"), tr("Definitions"),
                                           tr("Note")});
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->horizontalHeader()->setStretchLastSection(true);
    grdPreview->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet(QStringLiteral("color: #b00020"));

    auto* fraExisting = new QGroupBox(tr("Headwords already in the vocabulary"), this);
    fraExisting->setObjectName(QStringLiteral("fraExisting"));
    // Radio buttons exclude one another within their parent, so a group box for each question
    // keeps the two answers independent.
    optMerge = option(fraExisting, "optMerge", tr("&Merge their definitions"));
    optSkip = option(fraExisting, "optSkip", tr("S&kip them"));
    optNew = option(fraExisting, "optNew", tr("Add as &new entries"));
    optMerge->setChecked(true);
    auto* ex = new QVBoxLayout(fraExisting);
    ex->addWidget(optMerge);
    ex->addWidget(optSkip);
    ex->addWidget(optNew);
    auto* fraTooLong = new QGroupBox(tr("Rows over a limit"), this);
    fraTooLong->setObjectName(QStringLiteral("fraTooLong"));
    fraTooLong->setToolTip(tr("A headword holds at most 50 characters, a definition 100, an entry 26 definitions"));
    optTruncate = option(fraTooLong, "optTruncate", tr("&Cut to fit"));
    optSkipLong = option(fraTooLong, "optSkipLong", tr("Skip the &row"));
    optTruncate->setChecked(true);
    auto* tl = new QVBoxLayout(fraTooLong);
    tl->addWidget(optTruncate);
    tl->addWidget(optSkipLong);
    tl->addStretch();

    cmdImport = new QPushButton(tr("&Import"), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdImport->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(tr("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    // Layout: the file's reading on the left, its columns in the middle, the
    // statistics on the right; the preview below, then the choices.
    auto* reading = new QFormLayout;
    reading->addRow(tr("&Encoding:"), cboEncoding);
    reading->addRow(tr("&Separator:"), cboSeparator);
    reading->addRow(chkHeader);
    reading->addRow(chkHtml);
    auto* cols = new QFormLayout;
    cols->addRow(tr("Head&word:"), cboHeadword);
    cols->addRow(tr("&Definitions:"), lstDefinitions);
    cols->addRow(QString(), lblColumns);
    cols->addRow(tr("S&plit at:"), txtSplit);
    auto* stats = new QFormLayout;
    stats->addRow(QStringLiteral("Tested:"), cboTested);
    stats->addRow(QStringLiteral("Correct:"), cboCorrect);
    stats->addRow(QStringLiteral("LastOK:"), cboLastOK);
    stats->addRow(QStringLiteral("LastTestedOn:"), cboLastTestedOn);
    stats->addRow(QStringLiteral("Streak:"), cboStreak);
    auto* fraStats = new QGroupBox(tr("Statistics columns"), this);
    fraStats->setObjectName(QStringLiteral("fraStats"));
    fraStats->setLayout(stats);
    // addRow() made these labels from plain strings, so each is looked up by its field; as a buddy
    // it gives the combo its name for a screen reader.
    for (QLabel* l : fraStats->findChildren<QLabel*>())
        for (QComboBox* c : {cboTested, cboCorrect, cboLastOK, cboLastTestedOn, cboStreak})
            if (stats->labelForField(c) == l)
                l->setBuddy(c);

    auto* top = new QHBoxLayout;
    top->addLayout(reading, 3);
    top->addSpacing(12);
    top->addLayout(cols, 3);
    top->addSpacing(12);
    top->addWidget(fraStats, 2);
    auto* choices = new QHBoxLayout;
    choices->addWidget(fraExisting);
    choices->addWidget(fraTooLong);
    choices->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    choices->addLayout(buttons);

    auto* main = new QVBoxLayout(this);
    main->addWidget(lblFile);
    main->addLayout(top);
    main->addWidget(grdPreview, 1);
    main->addWidget(lblMessage);
    main->addLayout(choices);
    resize(860, 600);

    // What the first bytes tell: KVTML or text, and the text's encoding.
    QFile f(file);
    // Stays empty if the file cannot be opened, and the dialog is built all the same. At most 64
    // KB are read, however large the file is.
    QByteArray headBytes;
    if (f.open(QIODevice::ReadOnly))
        headBytes = f.read(64 * 1024);
    kvtml_ = IsKvtml(file, headBytes);
    detected_ = DetectEncoding(headBytes);
    for (Encoding e : Encodings()) {
        QString name = EncodingName(e);
        if (e == detected_.encoding)
            name += detected_.bom ? tr(" \u2013 detected, with a byte order mark")
                                  : tr(" \u2013 detected");
        cboEncoding->addItem(name, int(e));
    }
    // The combo was filled in the order of Encodings(), so an index in that list is also the
    // combo's index.
    cboEncoding->setCurrentIndex(int(Encodings().indexOf(detected_.encoding)));
    cboSeparator->addItem(tr("Comma (,)"), QStringLiteral(","));
    cboSeparator->addItem(tr("Semicolon (;)"), QStringLiteral(";"));
    cboSeparator->addItem(tr("Tab"), QStringLiteral("\t"));
    cboSeparator->addItem(tr("Vertical bar (|)"), QStringLiteral("|"));
    if (!kvtml_ && detected_.notText.isEmpty()) {
        // This decoding serves only the separator and the directives; the rows are decoded by the
        // reader, with the encoding then chosen.
        QStringDecoder d(DecoderName(detected_.encoding));
        const QString text = d(headBytes);
        const QChar guessed = DetectSeparator(text);
        // What the file says of itself wins over what its lines suggest.
        directives_ = ReadDirectives(text, guessed);
        const QChar sep = directives_.separator.isNull() ? guessed : directives_.separator;
        // A separator the combo does not list, such as a colon, gives -1 here and leaves the comma
        // selected.
        const int at = cboSeparator->findData(QString(sep));
        cboSeparator->setCurrentIndex(at >= 0 ? at : 0);
    }
    // KVTML is XML: it states its own encoding and has neither separators nor a header row.
    cboEncoding->setEnabled(!kvtml_);
    cboSeparator->setEnabled(!kvtml_);
    chkHeader->setEnabled(!kvtml_);

    readColumns();
    connect(cboEncoding, &QComboBox::currentIndexChanged, this, &frmImport::options_Change);
    connect(cboSeparator, &QComboBox::currentIndexChanged, this, &frmImport::options_Change);
    // The header box belongs to the reading options because it changes the column names in the
    // lists, not just the first row of the preview.
    connect(chkHeader, &QCheckBox::toggled, this, &frmImport::options_Change);
    connect(chkHtml, &QCheckBox::toggled, this, &frmImport::mapping_Change);
    for (QComboBox* c : {cboHeadword, cboTested, cboCorrect, cboLastOK, cboLastTestedOn, cboStreak})
        connect(c, &QComboBox::currentIndexChanged, this, &frmImport::mapping_Change);
    connect(lstDefinitions, &QListWidget::itemChanged, this, &frmImport::mapping_Change);
    connect(txtSplit, &QLineEdit::textChanged, this, &frmImport::mapping_Change);
    connect(cmdImport, &QPushButton::clicked, this, &frmImport::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmImport::cmdHelp_Click);
}

Encoding frmImport::encoding() const { return Encoding(cboEncoding->currentData().toInt()); }

QChar frmImport::separator() const
{
    // Each item holds a single character, so the front is all of it. With no item selected the
    // string is empty and has no front, hence the comma.
    const QString s = cboSeparator->currentData().toString();
    return s.isEmpty() ? QLatin1Char(',') : s.front();
}

// Makes a new reader with the present settings, so reading starts again at the top of the file.
// The caller owns it.
std::unique_ptr<RowReader> frmImport::openReader() const
{
    if (kvtml_)
        return std::make_unique<KvtmlReader>(file_);
    return std::make_unique<DelimitedReader>(file_, encoding(), separator());
}

// fillPreview() takes an empty message as the sign that the file could be read, so a text set here
// also keeps Import disabled. Put no mere hints in it.
void frmImport::setMessage(const QString& text)
{
    lblMessage->setText(text);
    lblMessage->setVisible(!text.isEmpty());
}

// Reads the first rows again and offers their columns, keeping the choices
// that still make sense.
void frmImport::readColumns()
{
    // Cleared before anything can fail, so a file that is not read leaves no rows or columns of an
    // earlier reading behind.
    head_.clear();
    columns_.clear();
    bool oneALine = false;   // KVTML: the definitions of an entry one a line
    setMessage(QString());
    const bool utf16 = encoding() == Encoding::Utf16LE || encoding() == Encoding::Utf16BE;
    if (!detected_.notText.isEmpty() && !kvtml_ && !utf16) {   // a chosen UTF-16 is read as such
        setMessage(detected_.notText);
    } else if (QFileInfo(file_).size() == 0) {
        setMessage(tr("The file is empty."));
    } else {
        auto reader = openReader();
        Row row;
        // One row more than the preview shows, since the first may be a header. The size is tested
        // before next(), so no row is read and then dropped.
        while (head_.size() < kPreviewRows + 1 && reader->next(row))
            head_ << row;
        // Rows read before an error stay in head_ and are still previewed, together with the
        // message.
        if (!reader->error().isEmpty())
            setMessage(reader->error());
        else if (head_.isEmpty())
            setMessage(tr("The file holds no rows."));
        columns_ = reader->names();
        if (auto* kv = dynamic_cast<KvtmlReader*>(reader.get()))
            oneALine = kv->definitionsOneALine();
    }

    // The first time, guess; afterwards keep the user's choices by column.
    filling_ = true;
    // Guessed until a guess finds the definitions: a file read with a wrong
    // encoding or separator has nothing to guess from.
    const bool first = !guessed_;
    // The user's choices have to be fetched here, before the lists they are read from are cleared
    // further down.
    Mapping m = first ? Mapping{} : mapping();
    if (first && kvtml_ && !columns_.isEmpty()) {
        // With two languages there are seven columns: tested is 2 and streak is 6.
        m.tested = int(columns_.size()) - KvtmlReader::kStatistics;   // the reader's statistics fields
        m.correct = m.tested + 1;
        m.lastOK = m.tested + 2;
        m.lastTestedOn = m.tested + 3;
        m.streak = m.tested + 4;
        txtSplit->setText(oneALine ? QString() : QStringLiteral(";"));
    } else if (first && !head_.isEmpty()) {
        QList<QStringList> rows;
        for (const Row& r : head_)
            rows << r.fields;
        m = GuessMapping(rows);
        // Columns the file names itself: no header row, and the words are
        // in the columns that are not its bookkeeping.
        if (!directives_.columns.isEmpty() || !directives_.bookkeeping.isEmpty()) {
            m.header = false;
            // The first two columns that are not bookkeeping: with 0 and 1 set aside in a row of
            // four fields, column 2 becomes the headword and 3 the definitions. If fewer than two
            // are left, the guessed columns stand.
            QList<int> words;
            for (int i = 0; i < int(head_.first().fields.size()) && words.size() < 2; ++i)
                if (!directives_.bookkeeping.contains(i))
                    words << i;
            if (words.size() == 2) {
                m.headword = words[0];
                m.definitions = {words[1]};
            }
        }
        // Set before the columns are named below, because that step reads the box and not m.
        chkHeader->setChecked(m.header);
        // HTML is offered when the file says so or its fields look it.
        bool html = directives_.html.value_or(false);
        // A statement in the file settles the matter even when it says no; the fields are examined
        // only if there is none.
        for (const Row& r : head_)
            for (const QString& f : r.fields)
                html = html || (!directives_.html.has_value() && LooksLikeHtml(f));
        // A file that says it holds no HTML still shows the box, unticked, so the user can decide
        // otherwise.
        if (html || directives_.html.has_value()) {
            chkHtml->setChecked(html);
            chkHtml->show();
        }
    }
    if (first)
        guessed_ = !m.definitions.isEmpty() && (!head_.isEmpty() || !columns_.isEmpty());
    if (!kvtml_) {
        // Text columns are named by the header row, when there is one.
        int width = 0;
        bool more = false;   // a row had more fields than the reader keeps
        // Rows may differ in length, and the longest decides: rows of 3, 5 and 4 fields give five
        // columns.
        for (const Row& r : head_) {
            width = std::max(width, int(r.fields.size()));
            more = more || r.tooManyFields;
        }
        const bool header = chkHeader->isChecked() && !head_.isEmpty();
        columns_.clear();
        // A list item and five combo entries a column: a file of a million
        // columns would freeze the window for minutes.
        const int offered = std::min(width, kMaxColumns);
        // If a row was cut at the reader's limit, width counts only the fields kept, so the text
        // has to say "more than".
        lblColumns->setText(offered == width && !more ? QString()
                            : (more ? tr("Only the first %1 of more than %2 columns are offered.")
                                    : tr("Only the first %1 of %2 columns are offered."))
                                  .arg(offered).arg(width));
        lblColumns->setVisible(!lblColumns->text().isEmpty());
        for (int i = 0; i < offered; ++i) {
            // A header cell that is missing or blank gives "Column 3"; a named one gives "3:
            // Notes", where the number tells equal names apart. The name is inserted last, so a
            // "%1" inside it is not replaced.
            const QString name = header ? head_.first().fields.value(i).trimmed() : directives_.columns.value(i);
            columns_ << (name.isEmpty() ? tr("Column %1").arg(i + 1)
                                        : QStringLiteral("%1: %2").arg(i + 1).arg(name));
        }
    }
    cboHeadword->clear();
    lstDefinitions->clear();
    for (int i = 0; i < columns_.size(); ++i) {
        cboHeadword->addItem(columns_[i], i);
        // The item joins the list as it is constructed, and its row equals the column number,
        // which mapping() relies on.
        auto* item = new QListWidgetItem(columns_[i], lstDefinitions);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(m.definitions.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    // Another separator can leave fewer columns than before: a headword in column 2 falls back to
    // column 0 when only one is left.
    cboHeadword->setCurrentIndex(m.headword < columns_.size() ? m.headword : 0);
    const int stats[] = {m.tested, m.correct, m.lastOK, m.lastTestedOn, m.streak};
    QComboBox* boxes[] = {cboTested, cboCorrect, cboLastOK, cboLastTestedOn, cboStreak};
    // "(none)" takes index 0 with the data -1, so column 4 sits at index 5. A column that no
    // longer exists falls back to "(none)".
    for (int k = 0; k < 5; ++k) {
        boxes[k]->clear();
        boxes[k]->addItem(tr("(none)"), -1);
        for (int i = 0; i < columns_.size(); ++i)
            boxes[k]->addItem(columns_[i], i);
        boxes[k]->setCurrentIndex(stats[k] >= 0 && stats[k] < columns_.size() ? stats[k] + 1 : 0);
    }
    // Released only when every list is complete; one call then stands for all the signals held
    // back.
    filling_ = false;
    fillPreview();
}

Mapping frmImport::mapping() const
{
    Mapping m;
    m.headword = cboHeadword->currentData().isValid() ? cboHeadword->currentData().toInt() : 0;
    // Only the ticked rows may count, whatever a fresh Mapping starts with.
    m.definitions.clear();
    for (int i = 0; i < lstDefinitions->count(); ++i)
        if (lstDefinitions->item(i)->checkState() == Qt::Checked)
            m.definitions << i;
    m.split = txtSplit->text();
    m.header = !kvtml_ && chkHeader->isChecked();
    // isHidden() and not isVisible(): the constructor calls this before the window is shown, when
    // isVisible() is still false for a box that has been offered.
    m.html = !chkHtml->isHidden() && chkHtml->isChecked();
    // An empty combo has no data, and toInt() would make that 0, the first column; -1 means no
    // column.
    auto col = [](QComboBox* c) { return c->currentData().isValid() ? c->currentData().toInt() : -1; };
    m.tested = col(cboTested);
    m.correct = col(cboCorrect);
    m.lastOK = col(cboLastOK);
    m.lastTestedOn = col(cboLastTestedOn);
    m.streak = col(cboStreak);
    return m;
}

Existing frmImport::existingChoice() const
{
    // Merging is the answer whenever neither of the other two is checked.
    return optSkip->isChecked() ? Existing::Skip : optNew->isChecked() ? Existing::AddNew : Existing::Merge;
}

TooLong frmImport::tooLongChoice() const { return optSkipLong->isChecked() ? TooLong::Skip : TooLong::Truncate; }

void frmImport::fillPreview()
{
    const Mapping m = mapping();
    const int from = m.header ? 1 : 0;
    const int rows = std::max(0, int(head_.size()) - from);
    // With a header the extra row in head_ makes up for the one left out; without a header the
    // extra row is not shown.
    grdPreview->setRowCount(std::min(rows, kPreviewRows));
    for (int r = 0; r < grdPreview->rowCount(); ++r) {
        const Row& row = head_[r + from];
        Mapped e = MapRow(row.fields, m, tooLongChoice());
        // Such a row was mapped from the fields kept, so it is marked as refused here, in place of
        // any refusal MapRow() gave.
        if (row.tooManyFields)
            e.refusal = TooManyFieldsRefusal();
        QString note = e.refusal.isEmpty() ? e.cut : tr("Refused: %1").arg(e.refusal);
        const QString cells[] = {e.headword, e.definitions.join(QStringLiteral(" | ")), note};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (!e.refusal.isEmpty())
                item->setForeground(QColor(0xb0, 0x00, 0x20));
            // The table owns the item and deletes the one that was in the cell before.
            grdPreview->setItem(r, c, item);
        }
    }
    grdPreview->resizeColumnToContents(0);
    // The column fits its contents up to 240 pixels, so one long headword does not push the
    // definitions out of view.
    grdPreview->setColumnWidth(0, std::min(grdPreview->columnWidth(0), 240));
    grdPreview->setColumnWidth(1, 380);
    const bool readable = lblMessage->text().isEmpty() && !head_.isEmpty();
    // At least one definitions column is needed, and the headword's own column may not be among
    // them: headword 0 with definitions 0 and 1 keeps the button disabled.
    cmdImport->setEnabled(readable && !m.definitions.isEmpty() && !m.definitions.contains(m.headword));
}

void frmImport::options_Change()
{
    // readColumns() itself sets the header box, which raises this signal; without the test it
    // would start again in the middle of its own work.
    if (!filling_)
        readColumns();
}

void frmImport::mapping_Change()
{
    // While the lists are being refilled, a mapping read from them would describe a half-filled
    // state.
    if (!filling_)
        fillPreview();
}

void frmImport::cmdHelp_Click() { platform::WinHelp(this, platform::HelpFile(), platform::HELP_CONTEXT, kImportHelpTopic); }

} // namespace transfer
