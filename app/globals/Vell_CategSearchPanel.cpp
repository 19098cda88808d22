#include "Vell_CategSearchPanel.h"

#include "Vell_CategF.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QToolButton *categSearchButton(QWidget *panel, Qt::ArrowType arrow, const QString &hint)
{
    auto *button = new QToolButton(panel);
    button->setArrowType(arrow);
    button->setToolTip(hint);
    return button;
}

} // namespace

TVell_CategSearchPanel Vell_AddCategSearchPanel(TVell_CategF &window, const QString &caption, const QStringList &kinds,
                                                const std::function<void(int direction)> &search)
{
    TVell_CategSearchPanel made;
    made.Panel = new QWidget(&window);
    auto *row = new QHBoxLayout(made.Panel);
    row->setContentsMargins(0, 0, 0, 0);
    made.KeyCB = new QComboBox(made.Panel);
    made.KeyCB->setObjectName(u"KeyCB"_s);
    made.KeyCB->addItems(kinds);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, made.Panel);
        label->setBuddy(made.KeyCB);
        row->addWidget(label);
    }
    made.KeyEdLeftB = categSearchButton(made.Panel, Qt::LeftArrow, u"Αναζήτηση προς τα πάνω..."_s);
    made.KeyEd = new QLineEdit(made.Panel);
    made.KeyEd->setObjectName(u"KeyEd"_s);
    made.KeyEdRightB = categSearchButton(made.Panel, Qt::RightArrow, u"Αναζήτηση προς τα κάτω..."_s);
    for (QWidget *widget : std::initializer_list<QWidget *>{made.KeyCB, made.KeyEdLeftB, made.KeyEd, made.KeyEdRightB})
        row->addWidget(widget);
    static_cast<QVBoxLayout *>(window.layout())->insertWidget(2, made.Panel);
    QObject::connect(made.KeyEdLeftB, &QToolButton::clicked, &window, [search] { search(-1); });
    QObject::connect(made.KeyEdRightB, &QToolButton::clicked, &window, [search] { search(1); });
    QObject::connect(made.KeyEd, &QLineEdit::returnPressed, &window, [search] { search(1); });
    QObject::connect(made.KeyEd, &QLineEdit::textChanged, &window, [&window] { window.ForgetLastFound(); });
    QObject::connect(made.KeyCB, &QComboBox::currentIndexChanged, &window, [&window] { window.ForgetLastFound(); });
    return made;
}
