#pragma once
// The toolkit's multi-line memo: plain text set and read as lines, one alignment for every line,
// no border or a sunken text-box border, lines wrapped at the memo's width and never a scroll
// bar. It is reached only with Tab; a left press or double-click starts a drag that nothing
// accepts (drag on press) instead of placing a caret. With the focus inside, the arrow keys move
// a caret and Shift with them selects, also in a read-only memo, which takes no typing.
// The memo takes Enter itself: an editable one starts a new line, a read-only one does nothing.

#include <QStringList>
#include <QTextEdit>

class Memo : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QStringList lines READ lines WRITE setLines)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool editable READ isEditable WRITE setEditable)

public:
    enum class Border { None, Sunken };

    explicit Memo(QWidget *parent = nullptr);

    // Exactly the lines last set, spaces at either end included, until the user edits the text;
    // then the lines as they stand. An empty memo has no lines.
    QStringList lines() const;
    void setLines(const QStringList &lines);

    // The lines joined by "\n".
    QString text() const;
    void setText(const QString &text);

    // Applies to every line, also to lines typed later.
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const;

    void setBorder(Border border);
    Border border() const { return border_; }

    // Read-only memos (the default) take no typing; editable ones are edited as plain text.
    void setEditable(bool editable);
    bool isEditable() const { return !isReadOnly(); }

    void setTextColour(const QColor &colour);
    void setBackgroundColour(const QColor &colour);

    // The pointer shape over the whole memo, text area included.
    void setCursorShape(Qt::CursorShape shape);
    Qt::CursorShape cursorShape() const { return cursorShape_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList lines_;
    Border border_ = Border::None;
    Qt::CursorShape cursorShape_ = Qt::IBeamCursor;
};
