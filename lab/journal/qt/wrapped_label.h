#pragma once
// A label of the journal window whose text wraps and can be selected with the mouse.

#include <QLabel>

inline QLabel *WrappedLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
