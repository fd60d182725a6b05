/*
 * Keeps menus faithful to names they did not choose: one function escapes the text, the other
 * gives a menu a style that scrolls.
 */
#include "platform/MenuCaption.h"

#include <QMenu>
#include <QProxyStyle>

namespace platform {

QString LiteralCaption(const QString& name)
{
    QString out;
    out.reserve(name.size() + 4);
    for (QChar c : name) {
        if (c == u'&')
            out += QStringLiteral("&&");
        else if (c.category() == QChar::Other_Control)
            out += u' ';
        else
            out += c;
    }
    return out;
}

namespace {

class ScrollingMenuStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void MakeScrollable(QMenu* menu)
{
    auto* style = new ScrollingMenuStyle;
    // QWidget::setStyle does not take ownership, so the menu is made the parent and the style is
    // deleted with it.
    style->setParent(menu);
    menu->setStyle(style);
}

} // namespace platform
