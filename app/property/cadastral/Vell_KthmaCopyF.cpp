/*
 * Lets a user copy ticked items from another declaration of a case into the controls of an open
 * declaration card. Vell_ShowKthmaCopy finds or creates the single window, Get_Prototype stores
 * the target, and DataSql then builds the list from that target, so the target must be set before
 * a read. CopyBClick reads both stored rows of the focused declaration and hands each ticked
 * number to copyItem, which writes to the card and not to the database. The ticks travel between
 * the list and the ini text through Load_Sets and Save_Sets.
 */
#include "Vell_KthmaCopyF.h"

#include "Vell_KthmaOneDeclF.h"
#include "Vell_KthmaQuery.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_SqlCursor.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The number is kept in the list row's UserRole and is what gets saved in the ini text and passed
// to copyItem, so the text can change freely while the number cannot.
struct TKthmaCopyItem
{
    const char16_t *text;
    int number;
};

constexpr TKthmaCopyItem KthmaCopyItems[] = {
    {u"OTA", 1001}, {u"Τοπ.Διαμ/σμα", 1002}, {u"Κοινότητα", 1003}, {u"Νομός", 1004}, {u"62", 62}, {u"63", 63},
    {u"64", 64},    {u"65", 65},             {u"66", 66},          {u"67", 67},     {u"68", 68}, {u"118", 118},
    {u"119", 119},  {u"120", 120},           {u"121", 121},        {u"122", 122},   {u"123", 123}, {u"150", 150},
    {u"151", 151},  {u"152", 152},           {u"153", 153},        {u"154", 154},   {u"155", 155}, {u"156", 156},
    {u"157", 157},  {u"158", 158},           {u"159", 159},
};

// DataSql has to select every field named here; the other fields it selects are named in
// HiddenColumns.
constexpr TKthmaRepListF::TListColumn KthmaCopyColumns[] = {
    {u"KDE_ID", u"ID", u""},
    {u"KDE_RECEIVE_DATE", u"Ημ.Παραλαβής", u"DateEd"},
    {u"KDE_EKKR_PISTOP", u"Πιστοπ/κά", u"LogicalEd"},
    {u"KDE_EKKR_PERIL", u"Περίληψη", u"LogicalEd"},
    {u"KDE_ISREADY", u"Έτοιμη", u"LogicalEd"},
    {u"KDE_IS_FINAL_ISSUED", u"Οριστικ/νη", u"LogicalEd"},
    {u"KDE_B_62", u"Οδός", u""},
    {u"KDE_B_63", u"No", u""},
    {u"KDE_B_65", u"Περιοχή", u""},
    {u"KDE_DHMOS", u"Δήμος", u""},
    {u"KDE_NOMOS", u"Νομός", u""},
    {u"KDE_ISSUE_DATE", u"Ημερ.Οριστικ/σης", u"DateEd"},
};

constexpr int KthmaFirstOfficeItem = 1001;

// Exactly one row, or none.
std::unique_ptr<TOxalKbmClientQuery> kthmaCopyRow(const QString &sql)
{
    auto query = Vell_KthmaOpen(sql);
    // A missing row and a duplicated one both give null, so the caller has a single failure test.
    // The move is written out because a conditional expression does not move a local by itself.
    return query->recordCount() == 1 ? std::move(query) : nullptr;
}

TDateTime kthmaCopyDate(const TOxalField &field)
{
    // A null column gives 0 without going through the date conversion.
    return field.isNull() ? 0 : Oxal_FromQDateTime(field.asDateTime());
}

} // namespace

TKthmaCopyF::TKthmaCopyF(QWidget *parent) : TKthmaRepListF(u"Kthma_CopyDataGrid.ini"_s, parent)
{
    EditCardL->setText(u"Αντιγραφή"_s);
    HeaderL = new QLabel(this);
    HeaderL->setObjectName(u"HeaderL"_s);
    HeaderL->setTextFormat(Qt::RichText);
    ItemsL = new QListWidget(this);
    ItemsL->setObjectName(u"ItemsL"_s);
    CopyB = new QPushButton(this);
    CopyB->setObjectName(u"CopyB"_s);
    connect(CopyB, &QPushButton::clicked, this, [this] { CopyBClick(); });
    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(ItemsL, 1);
    sideLayout->addWidget(CopyB);
    // The cast relies on the base constructor having installed a vertical layout already. The
    // header goes in at position 1 and the title label at 2, in that order, so that the title ends
    // up below the header.
    auto *body = static_cast<QVBoxLayout *>(layout());
    body->insertWidget(1, HeaderL);
    body->insertWidget(2, new QLabel(u"Άλλες Δηλώσεις που αφορούν την ίδια Υπόθεση"_s, this));
    auto *split = new QSplitter(this);
    // The grid comes from the base class and already sits in the layout; it is taken out before
    // the splitter becomes its new parent, next to the item list.
    body->removeWidget(Gr1);
    split->addWidget(side);
    split->addWidget(Gr1);
    body->addWidget(split, 1);
}

// Call once per window: the rows are appended, so a second call would list every item twice. The
// rows must exist before Load_Sets, which only ticks what is already in the list.
void TKthmaCopyF::Init_Form()
{
    for (const TKthmaCopyItem &item : KthmaCopyItems) {
        auto *row = new QListWidgetItem(QString::fromUtf16(item.text), ItemsL);
        row->setData(Qt::UserRole, item.number);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    IniSection = u"KTHMA_COPY_DATA"_s;
    Load_Sets(IniReadString(u"Fields"_s, QString()));
}

void TKthmaCopyF::Load_Sets(const QString &fields)
{
    // The text "1001, 62,x" gives 1001 and 62: the blank is trimmed and "x" fails the conversion.
    // The loop below then sets every row, so ticks that are not in the text are cleared and not
    // merged.
    QList<int> numbers;
    for (const QString &part : fields.split(u',')) {
        bool number = false;
        const int value = part.trimmed().toInt(&number);
        if (number)
            numbers << value;
    }
    for (int i = 0; i < ItemsL->count(); ++i) {
        QListWidgetItem *item = ItemsL->item(i);
        item->setCheckState(numbers.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

// The numbers come out in list order and not in the order of ticking: 62 ticked before 1001 is
// still saved as "1001,62".
QString TKthmaCopyF::Save_Sets() const
{
    QStringList numbers;
    for (int i = 0; i < ItemsL->count(); ++i)
        if (ItemsL->item(i)->checkState() == Qt::Checked)
            numbers << ItemsL->item(i)->data(Qt::UserRole).toString();
    return numbers.join(u',');
}

// Stores the target and refreshes the texts only; Vell_ShowKthmaCopy starts the read afterwards.
// The card may be null, which blanks the header and makes CopyBClick return at once.
void TKthmaCopyF::Get_Prototype(int caseId, int declId, TKthmaOneDeclF *card)
{
    m_caseId = caseId;
    m_declId = declId;
    m_card = card;
    HeaderL->setText(card ? card->InfoL->text() : QString());
    CopyB->setText(u"Αντιγραφή στην\nΔήλωση %1"_s.arg(declId));
    SetBasCaption(u"Αντιγραφή Πεδίων από Άλλη Δήλωση (Υπόθεση: %1) στην Δήλωση με ID: %2"_s.arg(caseId).arg(declId));
}

void TKthmaCopyF::Read_OtherDecl()
{
    Get_Data();
}

QString TKthmaCopyF::DataSql() const
{
    // The destination itself is left out, so it cannot be chosen as its own source: case 40 and
    // declaration 7 give "KDE_CASE=40 and KDE_ID<>7".
    return u"select KDE_ID, KDE_RECEIVE_DATE, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_ISREADY, KDE_IS_FINAL_ISSUED, "
           "KDE_ISSUE_DATE, KDE_B_62, KDE_B_63, KDE_B_64, KDE_B_65, KDE_B_66, KDE_DHMOS, KDE_TOPIKODIAMER, "
           "KDE_KOINOTHTA, KDE_NOMOS, KDE_USER_INS, KDE_USER_UPD, KDE_WHEN_INS, KDE_WHEN_UPD "
           "from T_KTHMA_DECL where KDE_CASE=%1 and KDE_ID<>%2"_s.arg(m_caseId)
        .arg(m_declId);
}

QStringList TKthmaCopyF::HiddenColumns() const
{
    return {u"KDE_B_64"_s,         u"KDE_B_66"_s,     u"KDE_TOPIKODIAMER"_s, u"KDE_KOINOTHTA"_s,
            u"KDE_USER_INS"_s,     u"KDE_USER_UPD"_s, u"KDE_WHEN_INS"_s,     u"KDE_WHEN_UPD"_s};
}

std::span<const TKthmaRepListF::TListColumn> TKthmaCopyF::Columns() const
{
    return KthmaCopyColumns;
}

void TKthmaCopyF::CopyBClick()
{
    // The card is held by a QPointer, which turns null if the card is destroyed while this window
    // stays open.
    if (!VQ->isActive() || VQ->isEmpty() || !m_card)
        return;
    if (!m_card->IsInEdit) {
        OxalMessageDlg(u"Η <b>Δήλωση Προορισμός (ID: %1)</b> δεν είναι σε Κατάσταση Μεταβολής!<br>Διορθώστε και "
                       "ξαναδοκιμάστε!"_s.arg(m_declId),
                       mkInformation, {OxalCap_Cancel}, 1);
        return;
    }
    // The list holds only some of the columns, so the focused declaration is read again in full
    // from both tables.
    const int source = VQ->fieldByName(u"KDE_ID"_s).asInteger();
    const TOxalSqlCursor cursor;
    const auto row = kthmaCopyRow(u"select * from T_KTHMA_DECL where KDE_ID=%1"_s.arg(source));
    const auto row2 = kthmaCopyRow(u"select * from T_KTHMA_DECL2 where KDE2_ID=%1"_s.arg(source));
    // Both rows are required before the first control is written, so a failed read leaves the card
    // untouched.
    if (!row || !row2) {
        OxalInfoMessage(u"Σφάλμα στην Διαδικασία!!"_s);
        return;
    }
    for (int i = 0; i < ItemsL->count(); ++i)
        if (ItemsL->item(i)->checkState() == Qt::Checked)
            copyItem(ItemsL->item(i)->data(Qt::UserRole).toInt(), *row, *row2);
    CloseWindow();
}

// Into the card's own controls, so that its change tracking marks it changed.
void TKthmaCopyF::copyItem(int number, const TOxalKbmClientQuery &row, const TOxalKbmClientQuery &row2)
{
    TKthmaOneDeclF &card = *m_card;
    // This test has to come first: the office numbers are also above 118 and 150 and would
    // otherwise be taken for boxes of the second row.
    if (number >= KthmaFirstOfficeItem) {
        static const std::pair<const char16_t *, QLineEdit *TKthmaOneDeclF::*> offices[] = {
            {u"KDE_DHMOS", &TKthmaOneDeclF::OTA_ED},
            {u"KDE_TOPIKODIAMER", &TKthmaOneDeclF::DEPT_ED},
            {u"KDE_KOINOTHTA", &TKthmaOneDeclF::KOINO_ED},
            {u"KDE_NOMOS", &TKthmaOneDeclF::NOMOS_ED},
        };
        // The array follows the numbers without gaps: 1003 gives index 2, which is KDE_KOINOTHTA
        // and KOINO_ED. A new number above 1004 needs its own entry here.
        const auto &[column, edit] = offices[number - KthmaFirstOfficeItem];
        (card.*edit)->setText(row.fieldByName(QString::fromUtf16(column)).asString());
        return;
    }
    // These two are check boxes on the card; a stored "+" ticks them and any other text clears
    // them.
    if (number == 66 || number == 67) {
        (number == 66 ? card.B_66_ED : card.B_67_ED)
            ->setChecked(row.fieldByName(u"KDE_B_%1"_s.arg(number)).asString() == u"+"_s);
        return;
    }
    if (number == 68) {
        card.B_68_ED->SetValue(row.fieldByName(u"KDE_B_68"_s).asFloat());
        return;
    }
    // Numbers from 118 up live in T_KTHMA_DECL2 with the prefixes KDE2_ and C_, the lower ones in
    // T_KTHMA_DECL with KDE_ and B_.
    const bool second = number >= 118;
    const TOxalKbmClientQuery &source = second ? row2 : row;
    QStringList boxes;
    // One tick copies all three lines of a title box: 150 becomes C_150_1, C_150_2 and C_150_3.
    if (number >= 150) {
        for (int line = 1; line <= 3; ++line)
            boxes << u"C_%1_%2"_s.arg(number).arg(line);
    } else {
        boxes << (second ? u"C_%1"_s : u"B_%1"_s).arg(number);
        // The tax number goes along with its name box, so 122 copies both C_122 and C_122_AFM.
        if (number == 122 || number == 123)
            boxes << u"C_%1_AFM"_s.arg(number);
    }
    for (const QString &box : boxes) {
        const TOxalField &field = source.fieldByName((second ? u"KDE2_"_s : u"KDE_"_s) + box);
        // The card decides the type of the box: a date box is tried first, then a text box, and a
        // name with neither is passed over.
        if (TOxalDateEdit *date = card.DateBox(box + u"_ED"_s))
            date->SetDate(kthmaCopyDate(field));
        else if (QLineEdit *edit = card.TextBox(box + u"_ED"_s))
            edit->setText(field.asString());
    }
}

void TKthmaCopyF::FormClose(TOxalCloseAction &Action)
{
    // The ticks are stored before the base class handles the close, whether or not anything was
    // copied.
    IniWriteString(u"Fields"_s, Save_Sets());
    TKthmaRepListF::FormClose(Action);
}

// The window is registered under record 0, so a call from another card retargets the open window.
// A caller that is not a declaration card casts to null and leaves nothing to copy into.
void Vell_ShowKthmaCopy(int CaseID, int DeclID, TOxalFormF *Caller)
{
    auto *copy = qobject_cast<TKthmaCopyF *>(Find_WindowForm(TKthmaCopyF::WindowKind, 0));
    const bool created = !copy;
    if (created) {
        copy = TOxalFormF::CreateMDI<TKthmaCopyF>(TKthmaCopyF::WindowKind, 0, false, false);
        if (!copy)
            return;
        copy->Init_Form();
    }
    copy->Get_Prototype(CaseID, DeclID, qobject_cast<TKthmaOneDeclF *>(Caller));
    // A new window goes through Prepare with the caption Get_Prototype has just set; an open one
    // only needs its list read for the new target.
    if (created)
        copy->Prepare(copy->BasCaption(), u"KTHMA_COPY_DATA"_s);
    else
        copy->Read_OtherDecl();
    copy->show();
    copy->BringToFront();
}
