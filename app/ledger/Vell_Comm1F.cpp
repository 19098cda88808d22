#include "Vell_Comm1F.h"

#include <Oxal_TreeTexts.h>
#include <Oxal_WindLib.h>
#include <Vell_LedgerDocCategs.h>
#include <Vell_Routes.h>
#include <Vell_TreeCodes.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Made only from the cases' charges, never by hand.
constexpr int CustomerChargesKind = 7001;
constexpr int OfferedGroup = 1;
constexpr int ShortcutWidth = 40;
constexpr int KindWidth = 110;
// Room a tree cell leaves around its text.
constexpr int DescrPadding = 12;

QTreeWidgetItem *kindNode(const TVell_LedgerDocCateg &categ, int level)
{
    auto *node = new QTreeWidgetItem;
    node->setText(TComm1F::ShortcutColumn, QString::fromUtf16(categ.marker));
    node->setText(TComm1F::DescrColumn, QString::fromUtf16(categ.caption));
    node->setText(TComm1F::KindColumn, QString::number(categ.id));
    node->setData(TComm1F::KindColumn, Qt::UserRole, categ.id);
    if (level == 1) {
        QFont font = node->font(TComm1F::DescrColumn);
        font.setBold(true);
        font.setPointSize(10);
        for (int column = 0; column < 3; ++column)
            node->setFont(column, font);
    }
    return node;
}

} // namespace

TComm1F::TComm1F(QWidget *parent) : TVell_FormF(parent)
{
    KindsTree = new QTreeWidget(this);
    KindsTree->setObjectName(u"KindsTree"_s);
    KindsTree->setColumnCount(3);
    KindsTree->setHeaderHidden(true);
    KindsTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The chosen kind stands out in yellow while the window is the active one.
    QPalette colours = KindsTree->palette();
    colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::yellow);
    KindsTree->setPalette(colours);
    // The marker and the kind keep their room; the description takes the rest
    // and holds the tree's branches, which would hide the marker.
    KindsTree->setTreePosition(DescrColumn);
    QHeaderView *columns = KindsTree->header();
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(ShortcutWidth);
    columns->resizeSection(ShortcutColumn, ShortcutWidth);
    columns->resizeSection(KindColumn, KindWidth);
    columns->setSectionResizeMode(ShortcutColumn, QHeaderView::Fixed);
    columns->setSectionResizeMode(DescrColumn, QHeaderView::Stretch);
    columns->setSectionResizeMode(KindColumn, QHeaderView::Fixed);
    GoBtn = new QPushButton(u"Προχώρησε "_s, this);
    GoBtn->setObjectName(u"GoBtn"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(KindsTree, 1);
    layout->addWidget(GoBtn, 0, Qt::AlignRight);
    connect(KindsTree, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseSelected(); });
    connect(GoBtn, &QPushButton::clicked, this, [this] { ChooseSelected(); });
    SetClientSize(560, 460);
}

// A row goes under the node most recently added one level up; a row
// without one is left out.
void TComm1F::Fill_Tree()
{
    KindsTree->clear();
    QList<QTreeWidgetItem *> lastAtLevel;
    for (const TVell_LedgerDocCateg &categ : Vell_LedgerDocCategs()) {
        if (categ.flag != OfferedGroup || categ.id == CustomerChargesKind)
            continue;
        const int level = Get_TreeCode_Level(QString::fromUtf16(categ.treeCode));
        if (level < 1 || (level > 1 && (lastAtLevel.size() < level - 1 || !lastAtLevel.at(level - 2))))
            continue;
        QTreeWidgetItem *node = kindNode(categ, level);
        if (level == 1)
            KindsTree->addTopLevelItem(node);
        else
            lastAtLevel.at(level - 2)->addChild(node);
        lastAtLevel.resize(level);
        lastAtLevel[level - 1] = node;
    }
    KindsTree->expandAll();
    if (KindsTree->topLevelItemCount() > 0)
        KindsTree->setCurrentItem(KindsTree->topLevelItem(0));
    WidenToTheDescriptions();
}

// The window opens wide enough for the longest description, bold top nodes
// and branches included, so that no kind reads cut.
void TComm1F::WidenToTheDescriptions()
{
    // The top nodes' branches stand in the description column too.
    const int widest = Oxal_WidestTreeText(*KindsTree, DescrColumn) + KindsTree->indentation() + DescrPadding;
    const QMargins margins = layout()->contentsMargins();
    const int framing = margins.left() + margins.right() + 2 * KindsTree->frameWidth()
                        + KindsTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int wanted = widest + ShortcutWidth + KindWidth + framing;
    if (wanted > width())
        SetClientSize(wanted, height());
}

QTreeWidgetItem *TComm1F::NodeOfKind(int Kind) const
{
    const QList<QTreeWidgetItem *> found =
        KindsTree->findItems(QString::number(Kind), Qt::MatchExactly | Qt::MatchRecursive, KindColumn);
    return found.isEmpty() ? nullptr : found.first();
}

void TComm1F::ChooseSelected()
{
    const QList<QTreeWidgetItem *> selected = KindsTree->selectedItems();
    if (selected.size() != 1 || selected.first()->childCount() > 0)
        return;
    const int kind = selected.first()->data(KindColumn, Qt::UserRole).toInt();
    Vell_Routes().Ledger.Vell_OpenLGDoc.Run(GoBtn->text().trimmed(), nullptr, -1, kind);
}

bool TComm1F::ChooseByKey(int Key)
{
    if (Key < Qt::Key_4 || Key > Qt::Key_9)
        return false;
    const QString shortcut = u"[%1]"_s.arg(Key - Qt::Key_0);
    const QList<QTreeWidgetItem *> found =
        KindsTree->findItems(shortcut, Qt::MatchExactly | Qt::MatchRecursive, ShortcutColumn);
    if (found.isEmpty())
        return false;
    KindsTree->setFocus();
    KindsTree->setCurrentItem(found.first());
    ChooseSelected();
    return true;
}

bool TComm1F::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChooseSelected();
        return true;
    default:
        return ChooseByKey(event->key()) || TVell_FormF::FormKeyDown(event);
    }
}

void TComm1F::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

TComm1F *Vell_ShowNewLGDoc()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TComm1F::WindowKind, 0, open))
        return qobject_cast<TComm1F *>(open);
    auto *window = TOxalFormF::CreateMDI<TComm1F>(TComm1F::WindowKind, 0, true, false);
    if (!window)
        return nullptr;
    window->IniSection = u"GET_LG_DOCTYPE"_s;
    window->ReadPosSize_FromIni();
    window->SetBasCaption(u"Νέα Κίνηση Λογιστικής (Πράξη)"_s);
    window->Fill_Tree();
    window->show();
    window->KindsTree->setFocus();
    return window;
}
