/*
 * Builds and runs the modal list from which one code is picked for an action. Vell_SelectSubEnType
 * drives it: it readies the sub-record, fills the list from the fixed table or the record, marks
 * the item named in the action's user text, sizes the window and waits. The row's text carries the
 * result, since DoSelection cuts code and description back out of it at the column where
 * subMenuItemText put them. Fill must come before SelectCurrent and ClientHeightFor, as both work
 * on the rows present.
 */
#include "Vell_SelSubMenuF.h"

#include "Vell_OneEnClass.h"

#include <Oxal_ApplLib.h>
#include <Oxal_FormF.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_Menus.h>
#include <Oxal_ModalButton.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Used both when a row is written and when DoSelection cuts it apart, so the two agree on the
// column. It also sets the limit for codes: six digits at most, as the padding does not shorten a
// longer one.
constexpr int SubMenuCodeWidth = 6;
constexpr int SubMenuTextLeft = 10;
constexpr int SubMenuOsgar = 142;
constexpr int SubMenuDunmere = 170;
constexpr int SubMenuDunmerePortfolio = 150;
const QString SubMenuOpen = u"{{"_s;
const QString SubMenuClose = u"}}"_s;

// Red with yellow bold letters for the selected item, yellow with maroon
// letters for the others.
class TSubMenuDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the whole row without calling the base class, so the style's own selection colours
    // never show. The painter is shared with the other rows, hence the save and restore around the
    // font and pen.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? QColor(Qt::red) : QColor(Qt::yellow));
        QFont font = option.font;
        font.setBold(selected);
        painter->setFont(font);
        painter->setPen(selected ? QColor(Qt::yellow) : QColor(0x80, 0, 0));
        painter->drawText(option.rect.adjusted(SubMenuTextLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width is the text's natural one, but the height is fixed, so that ClientHeightFor
        // can reckon the window's height from the number of rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(), TSelSubMenuF::ItemHeight};
    }
};

QString subMenuItemText(const TSubEnTypeItem &item)
{
    // Code 102 gives three blanks of padding, the digits, two blanks and then the description.
    return QString::number(item.Code).rightJustified(SubMenuCodeWidth, u' ') + u"  "_s + item.Descr;
}

// The creditor's own codes of the action's type, in the record's order.
QList<TSubEnTypeItem> subMenuRecordItems(const TOneEnClass &action)
{
    QList<TSubEnTypeItem> items;
    // A code that is not a number becomes 0 here. Such an item is listed, but SelectCurrent cannot
    // find it, as it looks only for codes above 0.
    for (const TExtCustEnType &type : action.Subrec.CustSubEnTypes)
        items.append({type.CustCode.trimmed().toInt(), type.Descr});
    return items;
}

} // namespace

const QList<TSubEnTypeItem> &Vell_Creditor142SubEnTypes()
{
    // Built at the first call and handed out by reference, so callers share one list. The rows
    // appear on the screen in this order, which is not the order of the codes.
    static const QList<TSubEnTypeItem> items = {
        {102, u"Δεν απαντά"_s},
        {121, u"Υπόσχεση Πληρωμής"_s},
        {210, u"Άρνηση Επικ/νίας-Μη Ταυτοποίηση"_s},
        {232, u"Απεβίωσε Απόδ.Κληρονομιάς"_s},
        {233, u"Απεβίωσε-Αποποίηση Κληρονομιάς"_s},
        {234, u"Απεβίωσε-Αποδ.Κληρ.με Ευεγ.Απογραφής"_s},
        {328, u"Διαμονή στο Εξωτερικό"_s},
        {119, u"Επανάκληση σε Άλλη Ώρα"_s},
        {124, u"Υπενθύμ.Υπόσχ"_s},
        {194, u"Επανάκληση α/Πελ."_s},
        {125, u"Παράπονο Πελ."_s},
        {118, u"Μήν.σε Φυσ.Πρόσ."_s},
        {111, u"Μήν.σε Αυτ.Τηλ/τη"_s},
        {231, u"Απεβίωσε"_s},
        {188, u"Άρν.Επικ.(=>Προιστ)"_s},
        {138, u"Άρν.Πληρ.(Υπόδ.α/Κατ/μα)"_s},
        {116, u"Άρν.Πληρ.(Ν.3869)"_s},
        {132, u"Άρν.Πληρ."_s},
        {140, u"Άρν.Πληρ.-Μείωση Εισοδ"_s},
        {143, u"Άρν.Πληρ.-Εκκρ.Ρύθμ."_s},
        {189, u"Πρόβλ.Καταβ.-Άνεργος"_s},
        {135, u"Αμφισβ.Προϊόντος/Ποσού"_s},
        {186, u"Αναπρ.Δόσης-Δεν υπάρχ.πρ.Ρύθμισης"_s},
        {187, u"Αναπρ.Δόσης-Έκτακτ.Εισφορές(30μέρες)"_s},
        {190, u"Επαναϋποβολή Αίτησης"_s},
        {207, u"Αδυν.Ρύθμ.-Μη Αποδ.Ακίν."_s},
        {208, u"Αδυν.Ρύθμ.-Πρόβλ με Εγγυητή"_s},
        {209, u"Άρνηση Ρύθμ.-Εγγρ.Βάρους"_s},
        {191, u"Αδυν.Ρύθμ.-Ανεντόπιστος"_s},
        {192, u"Αναπ/γή Δ.οσης-Μείωση Εισ."_s},
        {193, u"Αναπ/γή Δ.οσης-Στάση Πληρ"_s},
        {195, u"Μτφ σε Προσϊστ."_s},
        {196, u"Δε μπορεί να μιλήσει τώρα"_s},
        {197, u"Ακύρ.Αίτ.Από Κατ/μα"_s},
        {198, u"Αίτ.υπό Επξ/σία"_s},
        {199, u"Καθυστ.Εκταμ.-Προκαταβολή"_s},
        {204, u"Καθυστ.Εκταμ.-Δικαιολ/κά"_s},
    };
    return items;
}

QString Vell_SubEnTypeCaption(int creditorCode, const QString &portfolioName)
{
    switch (creditorCode) {
    case 140: return u"Χαρ/σμός Κίνησης TARNWELL"_s;
    case 141: return u"Χαρ/σμός Κίνησης HOLBECK"_s;
    case 142: return u"Χαρ/σμός Κίνησης OSGAR"_s;
    case 143: return u"Χαρ/σμός Κίνησης Corvane"_s;
    case 144: return u"Χαρ/σμός Κίνησης TARNWELL/Corvane"_s;
    case 145: return u"Χαρ/σμός Κίνησης Fenmark (Εκκ)"_s;
    case 146: return u"Χαρ/σμός Κίνησης Brellow"_s;
    case 147: return u"Χαρ/σμός Κίνησης Castrel"_s;
    case SubMenuDunmere: return u"Χαρ/σμός Κίνησης Dunmere"_s;
    // Built on the caption of 170 by a second call, so that the two cannot drift apart; a
    // portfolio name is added after it in brackets.
    case SubMenuDunmerePortfolio:
        return portfolioName.isEmpty() ? Vell_SubEnTypeCaption(SubMenuDunmere)
                                       : Vell_SubEnTypeCaption(SubMenuDunmere) + u" ("_s + portfolioName + u")"_s;
    // A positive code without a caption of its own gets the general one; 0 or less gives an empty
    // text.
    default: return creditorCode > 0 ? u"Χαρακτηρισμός Κίνησης"_s : QString();
    }
}

TSelSubMenuF::TSelSubMenuF(QWidget *parent)
    : TVell_FormF(parent)
    , Label1(new TOxalHTMLabel(this))
    , LB(new QListWidget(this))
    , DoExitL(new TOxalAction(u"Έξοδος"_s, this))
{
    setObjectName(u"SelSubMenuF"_s);
    Label1->setObjectName(u"Label1"_s);
    LB->setObjectName(u"LB"_s);
    DoExitL->setObjectName(u"DoExitL"_s);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(12);
    LB->setFont(font);
    // The view does not take ownership of a delegate, so the list is made its parent and frees it.
    LB->setItemDelegate(new TSubMenuDelegate(LB));
    LB->setUniformItemSizes(true);
    LB->setStyleSheet(u"QListWidget { background-color: yellow; }"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Label1);
    layout->addWidget(LB, 1);
    Label1->setFixedHeight(LabelHeight);
    addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { DoSelection(); });
}

void TSelSubMenuF::Fill(const QList<TSubEnTypeItem> &items)
{
    LB->clear();
    for (const TSubEnTypeItem &item : items) {
        // Constructed with the list as parent, the row appends itself and belongs to the list,
        // whose clear() deletes it. The code is also kept as a number, so that SelectCurrent need
        // not read it from the text.
        auto *row = new QListWidgetItem(subMenuItemText(item), LB);
        row->setData(Qt::UserRole, item.Code);
    }
}

void TSelSubMenuF::SelectCurrent(const QString &userText)
{
    const qsizetype open = userText.indexOf(SubMenuOpen);
    // The closing mark is sought only behind the opening one, so a stray "}}" earlier in the text
    // does not count.
    const qsizetype close = open < 0 ? -1 : userText.indexOf(SubMenuClose, open + SubMenuOpen.size());
    if (open < 0 || close < 0) {
        LB->setCurrentRow(LB->count() > 0 ? 0 : -1);
        return;
    }
    bool isNumber = false;
    // In "x {{ 121 }}" the marks are at 2 and 9, so the 5 characters from position 4 are taken,
    // trimmed and read as 121.
    const int code = userText.mid(open + SubMenuOpen.size(), close - open - SubMenuOpen.size()).trimmed().toInt(&isNumber);
    // The text has marks, so the first item is no longer a fair default: unless a code matches, no
    // row is current and DoSelection would cancel.
    LB->setCurrentRow(-1);
    if (!isNumber || code <= 0)
        return;
    for (int i = 0; i < LB->count(); ++i)
        if (LB->item(i)->data(Qt::UserRole).toInt() == code) {
            // With duplicate codes the first row wins.
            LB->setCurrentRow(i);
            return;
        }
}

int TSelSubMenuF::ClientHeightFor() const
{
    // The label's height is fixed at 8. Seven rows need 7 * 16 + 8 = 120, so the minimum of 135
    // holds; eight rows need 136 and pass it.
    return std::max(int(LB->count()) * ItemHeight + Label1->height(), MinClientHeight);
}

void TSelSubMenuF::DoSelection()
{
    QListWidgetItem *item = LB->currentItem();
    // Being current is not enough, since a current item may be unselected; that case ends as a
    // cancel too.
    if (!item || !item->isSelected()) {
        ResultCode.clear();
        ModalResult = mrCancel;
        CloseWindow();
        return;
    }
    const QString text = item->text();
    ResultCode = text.left(SubMenuCodeWidth).trimmed();
    // Written only for a confirmed choice, so a cancel leaves the slot as it was.
    if (Appl_Info)
        Appl_Info->Inp_Arr[1] = text.mid(SubMenuCodeWidth);
    ModalResult = mrOk;
    CloseWindow();
}

bool TSelSubMenuF::FormKeyDown(QKeyEvent *event)
{
    // This is -1 for an empty list, which the tests below use to leave the arrow keys alone. Up
    // and Down are handled here only at the two ends, where they wrap round.
    const int last = LB->count() - 1;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DoSelection();
        return true;
    case Qt::Key_Escape:
        ResultCode.clear();
        ModalResult = mrCancel;
        CloseWindow();
        return true;
    case Qt::Key_Up:
        if (last < 0 || LB->currentRow() != 0)
            return false;
        LB->setCurrentRow(last);
        return true;
    case Qt::Key_Down:
        if (last < 0 || LB->currentRow() != last)
            return false;
        LB->setCurrentRow(0);
        return true;
    default:
        return TVell_FormF::FormKeyDown(event);
    }
}

QString Vell_SelectSubEnType(const QPoint &at, TOneEnClass &action)
{
    // Must come first, as both the creditor code and the listed items are read from the
    // sub-record.
    action.SubRec_CheckNeeded();
    const int creditor = action.Subrec.CCE_ExtCust;
    auto *chooser = TOxalFormF::CreateSDI<TSelSubMenuF>(TSelSubMenuF::WindowKind, 0, false);
    if (!chooser)
        return {};
    chooser->SetBasCaption(Vell_SubEnTypeCaption(creditor));
    chooser->move(at);
    chooser->Fill(creditor == SubMenuOsgar ? Vell_Creditor142SubEnTypes() : subMenuRecordItems(action));
    chooser->SelectCurrent(action.EData.En_UsrStr1);
    chooser->SetClientSize(chooser->width(), chooser->ClientHeightFor());
    // The window may be destroyed during ShowModal. The guarded pointer is then null, so
    // ResultCode is read only from a form that still exists.
    QPointer<TSelSubMenuF> alive(chooser);
    const int answer = chooser->ShowModal();
    const QString code = alive ? alive->ResultCode : QString();
    return answer == mrOk ? code : QString();
}
