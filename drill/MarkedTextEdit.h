#pragma once
// The mistake window's headword box: a read-only rich-text box that also
// draws, between the letters, a thin caret where the answer had letters too
// many. The carets are painted, never text: the box's text stays the headword.

#include <QColor>
#include <QTextEdit>

#include <vector>

class MarkedTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit MarkedTextEdit(QWidget* parent = nullptr);

    // Carets before these UTF-16 positions of the text (0 to its length).
    void setExtraMarks(std::vector<qsizetype> positions, const QColor& colour);
    const std::vector<qsizetype>& extraMarks() const { return extraMarks_; }
    // Where a caret is drawn, in the viewport's coordinates.
    QRect extraMarkRect(qsizetype position) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int wedgeHalf() const;

    std::vector<qsizetype> extraMarks_;
    QColor markColour_;
};
