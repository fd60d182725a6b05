#pragma once
// A check box with the three values a designed check box has: 0 cleared,
// 1 checked, 2 grayed. Grayed is a state only the program sets, to say "does
// not apply now": a click on a grayed box checks it, and no click ever makes
// it grayed again. A plain tristate QCheckBox would cycle into the partial
// state on the user's clicks once it has been set there.

#include <QCheckBox>

namespace platform {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    enum : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    int Value() const;
    void setValue(int value);     // anything but 1 and 2 clears it
    // 1 when checked; 0 when cleared or grayed.
    int CheckedBit() const { return Value() == vbChecked ? 1 : 0; }

protected:
    void nextCheckState() override;
};

} // namespace platform
