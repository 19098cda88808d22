/*
 * Moves action records from several types to one by rewriting EN_CATEG in the table of the chosen
 * category. ReadBClick reads the category's types with their counts, Fill_List turns the rows into
 * a tree, and a double click puts a type into the merge list. MergeBClick checks the list, asks
 * twice, runs one update and reads the tree again. m_readCategory keeps the category of the last
 * read, and a change of the combo empties tree and list, so the listed types and the updated table
 * belong together. The same period condition limits both the counts and the update.
 */
#include "Vell_MergeEnF.h"

#include "Vell_MergeTools.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_WindLib.h>
#include <Vell_TreeCodes.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString MergeEnTypesSection = u"TOOLBOX_MERGE_ENTYPES"_s;
// Also sizes the level table in Fill_List: a node this deep can have a parent but is not
// remembered as one.
constexpr int DeepestLevel = 5;

// One choice of CategoryCB: its caption, the table that holds the actions, and the ET_KODID
// beginnings that pick its types. The SQL built here expects EN_CATEG, and EN_DATE for the period,
// in each of these tables.
struct TActionCategory
{
    QString caption;
    QString table;
    QStringList prefixes;
};

// The order must match TCategory and the items of CategoryCB, because ReadBClick casts the combo
// index to the enum and uses it as the position in this list. An entry put in the middle would
// shift the tables of those after it.
const QList<TActionCategory> &actionCategories()
{
    static const QList<TActionCategory> categories = {
        {u"Ενέργειες Εξέλιξης & Λοιπές"_s, u"T_ENERG"_s, {u"01"_s, u"10"_s}},
        {u"Οικονομικές Ενέργειες"_s, u"T_ECONOM"_s, {u"04"_s}},
        {u"Συνδέσεις με Έγγραφα"_s, u"T_RELFILES"_s, {u"08"_s}},
    };
    return categories;
}

} // namespace

// The merge list is built without selecting its first entry, so the destination has to be picked
// by hand before MergeBClick goes on.
TMergeEnF::TMergeEnF(TOxal_ClientKbm_DM &dm, QWidget *parent)
    : TVell_FormF(parent)
    , CategoryCB(new QComboBox(this))
    , PeriodCB(new QCheckBox(u"Μόνο για ενέργειες στο Διάστημα:"_s, this))
    , PeriodRange(new TOxalDateFromTo(this))
    , ReadB(new QPushButton(u"Ανάγνωση"_s, this))
    , RemoveB(new QPushButton(u"Αφαίρεση Είδους"_s, this))
    , MergeB(new QPushButton(u"Συγχώνευση"_s, this))
    , TypesTree(new QTreeWidget(this))
    , MergeList(new TVellMergeList(false, false, this))
    , TypesQ(new TOxalKbmClientQuery(this))
    , m_dm(dm)
{
    IniSection = MergeEnTypesSection;
    CategoryCB->setObjectName(u"CategoryCB"_s);
    // The first item added moves the combo's index from -1 to 0. Its signal is connected further
    // down, so filling it does not reach resetTree.
    for (const TActionCategory &category : actionCategories())
        CategoryCB->addItem(category.caption);
    PeriodCB->setObjectName(u"PeriodCB"_s);
    PeriodRange->setObjectName(u"PeriodRange"_s);
    PeriodRange->SQLField = u"EN_DATE"_s;
    PeriodRange->SetPopupMenu(Oxal_MainPeriodMenu());
    ReadB->setObjectName(u"ReadB"_s);
    RemoveB->setObjectName(u"RemoveB"_s);
    MergeB->setObjectName(u"MergeB"_s);
    TypesTree->setObjectName(u"TypesTree"_s);
    TypesTree->setHeaderLabels({u"ID"_s, u"Περιγραφή"_s, u"# Εγγραφών"_s});
    MergeList->setObjectName(u"MergeList"_s);
    TypesQ->setObjectName(u"TypesQ"_s);
    m_dm.Assign_Queries({TypesQ});
    auto *note = new QLabel(u"Τα Είδη Ενεργειών δεν αλλάζουν ούτε διαγράφονται: μόνο οι ενέργειές τους "
                            "μεταφέρονται στο είδος που θα επιλέξετε."_s, this);
    note->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(CategoryCB);
    top->addWidget(PeriodCB);
    top->addWidget(PeriodRange);
    top->addWidget(ReadB);
    top->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(TypesTree, 3);
    body->addWidget(Vell_MergeListPart(this, u"Είδη προς Συγχώνευση (επιλέξτε αυτό στο οποίο θα μεταφερθούν)"_s,
                                       MergeList, RemoveB, MergeB, note),
                    2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    connect(CategoryCB, &QComboBox::currentIndexChanged, this, [this] { resetTree(); });
    connect(ReadB, &QPushButton::clicked, this, [this] { ReadBClick(); });
    connect(TypesTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) { AddType(node); });
    connect(RemoveB, &QPushButton::clicked, MergeList, &TVellMergeList::RemoveSelected);
    connect(MergeB, &QPushButton::clicked, this, [this] { MergeBClick(); });
    SetBasCaption(u"Συγχώνευση / Αλλαγή Είδους Ενεργειών"_s);
    Update_Caption();
    SetClientSize(900, 560);
}

void TMergeEnF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TMergeEnF::resetTree()
{
    TypesTree->clear();
    MergeList->Empty();
}

// The text comes without a leading "and". Both callers test it for empty first, because a dangling
// "and" would break their SQL.
QString TMergeEnF::periodCondition()
{
    return PeriodCB->isChecked() ? PeriodRange->SQLScript().trimmed() : QString();
}

bool TMergeEnF::ReadBClick()
{
    m_readCategory = TCategory(qMax(0, CategoryCB->currentIndex()));
    const TActionCategory &category = actionCategories().at(m_readCategory);
    QStringList starts;
    QVariantList params;
    // The first category yields two placeholders joined by "or", with 01 and 10 as their values in
    // the same order; the other two yield one each.
    for (const QString &prefix : category.prefixes) {
        starts << u"ET_KODID starting with ?"_s;
        params << prefix;
    }
    const QString period = periodCondition();
    // The period sits inside the counting subquery, so a type with no actions in it still appears,
    // with 0. One arg call fills in the three texts together, so a percent sign inside an inserted
    // text is not taken for a marker.
    const QString sql = u"select ET_ID, ET_KODID, ET_LEKT, (select count(*) from %1 where EN_CATEG=ET_ID%2) ET_Cnt "
                        "from T_ENTYPES where (%3) order by ET_KODID"_s
                            .arg(category.table, period.isEmpty() ? QString() : u" and "_s + period,
                                 starts.join(u" or "_s));
    // On failure the tree and the merge list stay as they were.
    if (!Vell_MergeOpenRows(*TypesQ, sql, params))
        return false;
    Fill_List();
    return true;
}

void TMergeEnF::Fill_List()
{
    TypesTree->clear();
    // Slot n holds the latest node of level n, which works because the rows come ordered by code,
    // parents before children. Levels 1, 2, 3, 2 put the second level 2 node under the same level
    // 1 node as the first. A node whose parent slot is null goes to the top of the tree.
    QTreeWidgetItem *lastOfLevel[DeepestLevel + 1] = {};
    for (TypesQ->first(); !TypesQ->eof(); TypesQ->next()) {
        const int level = Get_TreeCode_Level(TypesQ->fieldByName(u"ET_KODID"_s).asString());
        QTreeWidgetItem *parent = level > 1 && level <= DeepestLevel ? lastOfLevel[level - 1] : nullptr;
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TypesTree);
        node->setText(IDColumn, QString::number(TypesQ->fieldByName(u"ET_ID"_s).asInteger()));
        node->setText(DescrColumn, TypesQ->fieldByName(u"ET_LEKT"_s).asString());
        node->setText(CountColumn, QString::number(TypesQ->fieldByName(u"ET_CNT"_s).asInteger()));
        node->setData(IDColumn, Qt::UserRole, TypesQ->fieldByName(u"ET_ID"_s).asInteger());
        if (level >= 1 && level < DeepestLevel) {
            lastOfLevel[level] = node;
            // Forgets deeper nodes of the previous branch. Without this, a level 4 code right
            // after a new level 2 node would hang under a level 3 node of another branch.
            std::fill(std::begin(lastOfLevel) + level + 1, std::end(lastOfLevel), nullptr);
        }
    }
    // Expanded before the columns are sized, since the width is measured on visible rows and
    // collapsed children would not count.
    TypesTree->expandAll();
    for (int column = IDColumn; column <= CountColumn; ++column)
        TypesTree->resizeColumnToContents(column);
    MergeList->Empty();
    // The nodes now carry the ID, description and count, so AddType needs no open query.
    TypesQ->close();
}

void TMergeEnF::AddType(QTreeWidgetItem *node)
{
    if (node)
        MergeList->AddEntry(node->data(IDColumn, Qt::UserRole).toInt(),
                            u"[ID: %1] "_s.arg(node->data(IDColumn, Qt::UserRole).toInt()) + node->text(DescrColumn));
}

QString TMergeEnF::Get_SourceNames() const
{
    return Vell_MergeSourcesText(MergeList->SourceTexts());
}

// With T_ECONOM last read, destination 12 and sources 7 and 9 this gives "update T_ECONOM set
// en_categ=12 where EN_CATEG in (7,9)", plus the period if one is set. The sources must not be
// empty, as "in ()" is not valid SQL; MergeBClick ensures this by asking for two entries and a
// destination.
QString TMergeEnF::MergeStatement(int destination, const QList<int> &sources)
{
    QStringList ids;
    for (int id : sources)
        ids << QString::number(id);
    const QString period = periodCondition();
    return u"update %1 set en_categ=%2 where EN_CATEG in (%3)"_s.arg(actionCategories().at(m_readCategory).table)
               .arg(destination)
               .arg(ids.join(u','))
           + (period.isEmpty() ? QString() : u" and "_s + period);
}

bool TMergeEnF::MergeBClick()
{
    if (!Vell_MergeEntriesChecked(MergeList->count(), MergeList->HasDestination()))
        return false;
    const int entries = MergeList->count();
    const QString period = PeriodCB->isChecked()
                               ? u"<b>(Για το Διάστημα: "_s + OxalHTMLEscape(PeriodRange->Description()) + u")</b>"_s
                               : QString();
    const QString opening = u"Έχετε επιλέξει %1 Είδη Ενεργειών προς Συγχώνευση<br>Τα υπόλοιπα %2 <br>"_s.arg(entries)
                                .arg(entries - 1);
    const QString sources = Get_SourceNames();
    const QString destination = MergeList->DestinationText();
    const QString first = Vell_MergeQuestion(opening, sources, u"<br><b>"_s, destination,
                                             period + u"<br><br>Θα προχωρήσετε;"_s);
    const QString second = Vell_MergeQuestion(opening, sources, u"<br><b>  "_s, destination,
                                              u"της οποίας τα Ατομικά Στοιχεία θα κρατηθούν.<br><br>Θα προχωρήσετε;"_s);
    if (!Vell_MergeConfirmedTwice(first, Vell_MergeLastConfirmation(second)))
        return false;
    MergeList->setEnabled(false);
    // Runs on success and on failure alike, after the return value is known and the statement has
    // taken its IDs from the list. A successful read empties the list through Fill_List; a failed
    // one leaves the entries, and the list is enabled again either way.
    const auto again = qScopeGuard([this] {
        ReadBClick();
        MergeList->setEnabled(true);
    });
    return Vell_MergeRunBatch(*this, m_dm, {MergeStatement(MergeList->DestinationID(), MergeList->SourceIDs())});
}

void Vell_ShowMergeEnTypes()
{
    auto *window = Vell_NewMergeWindow<TMergeEnF>();
    if (!window)
        return;
    Vell_ShowMergeWindow(*window, window->ReadB);
}
