#pragma once
// The toolkit's bevel: a frame drawn on its parent's background and nothing else. It is
// transparent inside, takes no mouse input and never the focus, so whatever lies under or
// inside it works as if it were not there.

#include <QWidget>

class QPainter;

class Bevel : public QWidget {
    Q_OBJECT

public:
    enum class Shape {
        Box,    // one line round the edge: shadow above and left, highlight below and right
        Frame,  // an etched double line: a shadow rectangle with a highlight one beside it
    };
    enum class Style { Lowered, Raised };

    explicit Bevel(QWidget *parent = nullptr, Shape shape = Shape::Box,
                   Style style = Style::Lowered);

    Shape shape() const { return shape_; }
    Style style() const { return style_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape shape_;
    Style style_;
};

// One-pixel bevel round the inside edge of `rect`: lowered has the shadow colour on the top and
// left edges and the highlight colour on the bottom and right ones (which own the top-right and
// bottom-left corners); raised is the other way round. Panels draw their bevels with it too.
void DrawBevelRect(QPainter &painter, const QRect &rect, const QPalette &palette,
                   Bevel::Style style);
