#include "Oxal_ScriptAlign.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QVariant>
#include <QWidget>

namespace {

const char *const alignPropertyName = "oxalAlign";
const char *const alignKeeperName = "qt_oxal_align";

// Watches one parent and lays its aligned children out when it resizes.
class TOxalAlignKeeper : public QObject
{
public:
    explicit TOxalAlignKeeper(QWidget *parent) : QObject(parent)
    {
        setObjectName(QLatin1String(alignKeeperName));
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            OxalScriptAlign::realign(static_cast<QWidget *>(watched));
        return false;
    }
};

void alignKeeperFor(QWidget *parent)
{
    if (!parent->findChild<TOxalAlignKeeper *>(QLatin1String(alignKeeperName), Qt::FindDirectChildrenOnly))
        new TOxalAlignKeeper(parent);
}

void alignPlace(QWidget *child, int align, QRect &free)
{
    const int width = child->width();
    const int height = child->height();
    switch (align) {
    case OxalScriptAlign::alTop:
        child->setGeometry(free.left(), free.top(), free.width(), height);
        free.setTop(free.top() + height);
        break;
    case OxalScriptAlign::alBottom:
        child->setGeometry(free.left(), free.bottom() + 1 - height, free.width(), height);
        free.setBottom(free.bottom() - height);
        break;
    case OxalScriptAlign::alLeft:
        child->setGeometry(free.left(), free.top(), width, free.height());
        free.setLeft(free.left() + width);
        break;
    case OxalScriptAlign::alRight:
        child->setGeometry(free.right() + 1 - width, free.top(), width, free.height());
        free.setRight(free.right() - width);
        break;
    case OxalScriptAlign::alClient:
        child->setGeometry(free.normalized());
        break;
    default:
        break;
    }
}

} // namespace

namespace OxalScriptAlign {

int alignOf(const QWidget *widget)
{
    return widget->property(alignPropertyName).toInt();
}

void setAlign(QWidget *widget, int align)
{
    widget->setProperty(alignPropertyName, align);
    if (QWidget *parent = widget->parentWidget(); parent && !widget->isWindow()) {
        alignKeeperFor(parent);
        realign(parent);
    }
}

void realign(QWidget *parent)
{
    if (!parent)
        return;
    QRect free = parent->contentsRect();
    for (int align : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject *object : parent->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !child->isHidden() && alignOf(child) == align)
                alignPlace(child, align, free);
        }
    }
}

} // namespace OxalScriptAlign
