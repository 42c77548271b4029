#pragma once
// The toolkit's panel: a filled rectangle in its own colour with a one-pixel outer bevel
// (raised unless set lowered) and, optionally, a one-pixel inner bevel just inside it. It shows
// no caption and takes no focus; the controls placed on it are positioned from its top left
// corner, border included.

#include <QWidget>

#include "toolkit/bevel.h"

class Panel : public QWidget {
    Q_OBJECT

public:
    enum class Edge { None, Lowered, Raised };

    explicit Panel(QWidget *parent = nullptr);

    void setOuterBevel(Edge edge);
    Edge outerBevel() const { return outer_; }
    void setInnerBevel(Edge edge);
    Edge innerBevel() const { return inner_; }

    // The panel's background (QPalette::Window); the parent's colour until set.
    void setBackgroundColour(const QColor &colour);
    QColor backgroundColour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge outer_ = Edge::Raised;
    Edge inner_ = Edge::None;
};
