#pragma once
// One chart of the Progress window, drawn with QPainter: bars (one value or
// two stacked), or a line of shares. Every figure can be read without the
// picture: resting the mouse on a bar, or the arrow keys with the chart
// focused, show it; the chart's accessible description lists them all.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class ChartView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Bars, StackedBars, Line };
    struct Series {
        QString name;                 // "right", "wrong"; empty for a single series
        std::vector<double> values;   // one per label; a line's missing point is nullopt-less NaN
    };
    struct Chart {
        QString title;                // also the accessible name
        Kind kind = Kind::Bars;
        QStringList labels;           // short, under the bars (some may be skipped when crowded)
        QStringList longLabels;       // what a bar stands for in full, for hover and the description
        std::vector<Series> series;
        bool percent = false;         // values are shares 0..1, shown as percentages
        QString note;                 // shown instead of the chart when not empty
    };

    explicit ChartView(QWidget* parent = nullptr);

    void setChart(Chart chart);
    const Chart& chart() const { return chart_; }

    // "Dec 3: 4 right, 1 wrong" for bar i.
    QString barText(int i) const;
    // The title and every bar's text, one a line: what a screen reader reads.
    QString description() const;
    // The top of the value axis of counts whose largest is `largest`.
    static double CountAxisTop(double largest);
    // The bar under a point of the widget, or -1.
    int barAt(const QPoint& p) const;
    int currentBar() const { return current_; }

    // The chart as a picture at the screen's pixel density, for Copy and Save.
    QImage picture() const;

    // The colours a series is drawn in: the palette's own, darkened or
    // lightened until each stands out 4.5:1 from the chart's background.
    static QColor SeriesColour(const QPalette& palette, int series);
    static QColor Background(const QPalette& palette);

Q_SIGNALS:
    void currentBarChanged(int bar);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Layout {
        QRectF plot;     // the area of the bars
        double top = 1;  // the value at the plot's top
    };
    Layout layout() const;
    QRectF barRect(const Layout& l, int i) const;
    double total(int i) const;
    void setCurrent(int bar);
    void render(QPainter& p) const;

    Chart chart_;
    int current_ = -1;
    int hovered_ = -1;
};

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double ChartContrast(const QColor& a, const QColor& b);
