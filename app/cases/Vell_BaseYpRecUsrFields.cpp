/*
 * Builds the user-defined fields of a case card at run time and carries their values between the
 * controls and the record. Create_Usr_Fields walks the definitions in UCaseT, has createUsrControl
 * make the control for each row to be shown, and keeps the result in ObArray, which the reading,
 * locking and saving methods loop over. A field's number decides both its kind and its column in
 * T_YPOTHES. The controls must therefore exist before UserDefColumns, Read_UserDeFF or
 * FillRec_UserDeff has anything to work on. A category is picked in a separate selector, whose
 * answer comes back through Take_UsrCategory.
 */
#include "Vell_BaseYpRec.h"
#include "Vell_CommonScript.h"

#include <Oxal_CtrlsUtils.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_NumEdit.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int YpUsrCaseGroup = 10000;
// Added to a field's number to mark the selector's answer for it: field 10301 is answered as
// 30301.
constexpr int YpUsrCategoryAnswer = 20000;
constexpr int YpUsrLabelHeight = 15;
constexpr int YpUsrEditHeight = 19;
constexpr int YpUsrLabelDrop = 2;
// An edit 19 high leaves a gap of 2 before the next row.
constexpr int YpUsrRowStep = 21;
constexpr int YpUsrTextLabelLeft = 2, YpUsrTextLabelWidth = 190, YpUsrTextLeft = 195, YpUsrTextWidth = 320;
constexpr int YpUsrNumLabelLeft = 540, YpUsrNumLabelWidth = 170, YpUsrNumLeft = 715, YpUsrNumWidth = 85;
constexpr int YpUsrDateGap = 10, YpUsrDateLabelWidth = 140, YpUsrDateWidth = 95;
// Index 0 is the left date column and index 1 the right one, here and in the array of edit
// positions below.
constexpr int YpUsrDateLabelLeft[2] = {2, 229};
constexpr int YpUsrDateLeft[2] = {145, 372};
constexpr int YpUsrBoolLeft = 10, YpUsrBoolWidth = 270, YpUsrBoolHeight = 18, YpUsrBoolStep = 20;
constexpr int YpUsrCatLabelLeft = 5, YpUsrCatLabelHeight = 13, YpUsrCatButtonDrop = 14, YpUsrCatLeft = 10;
constexpr int YpUsrCatWidth = 240, YpUsrCatStep = 36;
constexpr int YpUsrMargin = 4;
const QColor YpUsrRequiredColour(0x80, 0, 0);
const QColor YpUsrOptionalColour(0, 0, 0x80);

struct TYpUsrKind {
    int base;
    TUsrFieldType type;
    const char *column;
};

// The five kinds by the hundred of the field's number within the case group.
const TYpUsrKind *ypUsrKindOf(int id)
{
    static const TYpUsrKind kinds[] = {{0, UsrText, "YP_USRSTR"},
                                       {100, UsrYesNo, "YP_USRBOOL"},
                                       {200, UsrNumber, "YP_USRNUM"},
                                       {300, UsrCategory, "YP_USRCAT"},
                                       {400, UsrDate, "YP_USRDATE"}};
    const int offset = id - YpUsrCaseGroup;
    // Both bounds are exclusive: 10001 to 10099 are texts, 10201 to 10299 numbers, while a round
    // number such as 10200 belongs to no kind and gives null.
    for (const TYpUsrKind &kind : kinds)
        if (offset > kind.base && offset < kind.base + 100)
            return &kind;
    return nullptr;
}

// The number within the kind becomes the column's suffix: 10203 has offset 203 and base 200, which
// gives YP_USRNUM3.
QString ypUsrColumn(const TYpUsrKind &kind, int id)
{
    return QString::fromLatin1(kind.column) + QString::number(id - YpUsrCaseGroup - kind.base);
}

bool ypUsrRestrictionsApply()
{
    return Vell_ApplInfo && Vell_ApplInfo->Apply_Restriction_ForUsrDefFields;
}

// Under the user's restrictions only an unrestricted field, or a restricted
// one the user may see, is shown.
bool ypUsrShownAt(const TOxalDataSet &definitions, int row)
{
    if (!ypUsrRestrictionsApply())
        return true;
    const int restricted = definitions.valueAt(row, definitions.fieldIndex(u"UL_RESTRICTED"_s)).toInt();
    const int mayShow = definitions.valueAt(row, definitions.fieldIndex(u"UL_PERMIT_SHOW"_s)).toInt();
    // A restricted value other than 0 or 1 hides the field, whatever the permission says.
    return restricted == 0 || (restricted == 1 && mayShow == 1);
}

// Hands the control back with its own type, so that making, placing and connecting it can be
// chained.
template <typename T> T *ypUsrPlace(T *control, int left, int top, int width, int height)
{
    control->setGeometry(left, top, width, height);
    return control;
}

} // namespace

// Works from the definitions alone, without the card's controls. The alternative description set
// is not consulted, so a column can be listed here although a card using such a set leaves its
// field out.
QStringList Vell_ShownCaseUserColumns()
{
    QStringList columns;
    const TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || !globals->UCaseT->isActive())
        return columns;
    const TOxalDataSet &definitions = *globals->UCaseT;
    const int idField = definitions.fieldIndex(u"UL_ID"_s);
    for (int row = 0; row < definitions.recordCount(); ++row) {
        const int id = definitions.valueAt(row, idField).toInt();
        const TYpUsrKind *kind = ypUsrKindOf(id);
        if (kind && ypUsrShownAt(definitions, row))
            columns << ypUsrColumn(*kind, id);
    }
    return columns;
}

// The running tops of the three areas while the editors are made.
struct TYpUsrCursor {
    int text = 2;
    int number = 2;
    int category = 2;
    int yesNo = 0;
    // A count, not a top: its parity picks the left or right date column. The dates take their top
    // from the text area.
    int dates = 0;
};

// A field the card shows is read and written even when the dictionary
// does not list its column: otherwise it would show empty and a required
// one would never be checked.
QString TBaseYpRecF::UserDefColumns() const
{
    QString columns = Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    static const QRegularExpression separators(u"[^A-Za-z0-9_]+"_s);
    // Whole names are compared, so YP_USRSTR1 is not taken as present just because YP_USRSTR10 is.
    const QStringList listed = columns.split(separators, Qt::SkipEmptyParts);
    for (const TUserDefFieldObject &field : ObArray)
        if (!listed.contains(field.fld, Qt::CaseInsensitive))
            columns += (columns.isEmpty() ? QString() : u", "_s) + field.fld;
    return columns;
}

// The title of the field under the alternative description set: a field the
// set lists is used only when the set says so, under the set's title.
QString TBaseYpRecF::usrTitle(const TUserDefFieldObject &Field, bool &Listed, bool &Used) const
{
    Listed = false;
    Used = true;
    const TVellGlobF *globals = Vell_GlobalsForm();
    // Set 0 means no alternative set. Then, as for a field the set does not list, the field keeps
    // its own title and counts as used.
    if (UsrDescrSet == 0 || !globals || !globals->UDSetDetT->isActive())
        return Field.Descr;
    const QVariant found
        = globals->UDSetDetT->lookup(u"UDSD_SET;UDSD_UDEF"_s, {UsrDescrSet, Field.id}, u"UDSD_DESCR;UDSD_USED"_s);
    if (found.isNull())
        return Field.Descr;
    const QVariantList values = found.toList();
    Listed = true;
    Used = values.value(1).toString() == u"+"_s;
    return values.value(0).toString();
}

// Fills ObArray and the three boxes from the definitions. It needs the global form and all three
// boxes, and makes no controls without them.
void TBaseYpRecF::Create_Usr_Fields()
{
    ObArray.clear();
    UsrDescrSet = 0;
    const TVellGlobF *globals = Vell_GlobalsForm();
    if (UsrFieldsCreated || !globals || !UsrStrNumBox || !UsrCatBox || !UsrBoolBox)
        return;
    // The script runs after UsrDescrSet is reset and before the first title is looked up, so a set
    // number put there during this call decides titles and hidden fields.
    if (FormScript && FormScript->exists())
        FormScript->call(u"RT_Before_UserDef"_s);
    TOxalDataSet &definitions = *globals->UCaseT;
    TYpUsrCursor cursor;
    if (definitions.isActive())
        for (int position = 0; position < definitions.recordCount(); ++position) {
            // The row must be made current because fieldByName and Vell_UsrFieldOfDefinition are
            // given no row number, unlike ypUsrShownAt. The number's kind is checked here because
            // createUsrControl dereferences it without a test.
            definitions.setPosition(position);
            if (!ypUsrShownAt(definitions, position) || !ypUsrKindOf(definitions.fieldByName(u"UL_ID"_s).asInteger()))
                continue;
            TUserDefFieldObject field = Vell_UsrFieldOfDefinition(definitions);
            // The field is appended only after createUsrControl has filled in its kind, column and
            // control, since the later loops work from the entry in ObArray.
            if (createUsrControl(field, cursor))
                ObArray.append(field);
        }
    // Each area holds what its fields need once they are widened to show whole.
    for (QWidget *holder : {UsrStrNumBox, UsrCatBox, UsrBoolBox})
        holder->setMinimumSize(Widen_PlacedControls(holder) + QSize(YpUsrMargin, YpUsrMargin));
    // The fields' captions may need a wider card than its designed size.
    if (const int needed = minimumSizeHint().width(); needed > width())
        SetClientSize(needed, height());
    UsrFieldsCreated = true;
}

// Makes the caption but does not place it; the caller sets its geometry. Dark red marks a required
// field, dark blue an optional one.
QLabel *TBaseYpRecF::usrLabel(QWidget *Holder, const TUserDefFieldObject &Field, const QString &Title)
{
    auto *label = new QLabel(Title + u':', Holder);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Field.permit_req ? YpUsrRequiredColour : YpUsrOptionalColour);
    label->setPalette(colours);
    const TOxalUDFTexts &texts = Oxal_Texts.udf;
    const QString required = Field.permit_req ? u"Ναί"_s : u"Όχι"_s;
    // When the description set has renamed the field, the hint also gives the original title in
    // brackets. All values go into one arg call, so a percent sign with a digit inside a title is
    // not taken for a placeholder.
    label->setToolTip(Title == Field.Descr
                          ? u"%1: %2\r%3: %4\r%5: %6"_s.arg(u"Τίτλος"_s, Title, texts.fillNeededColumn, required,
                                                            texts.dbFieldColumn, Field.fld)
                          : u"%1: %2\r(%3: %4)\r%5: %6\r%7: %8"_s.arg(u"Τίτλος"_s, Title, texts.initialTitleColumn,
                                                                      Field.Descr, texts.fillNeededColumn, required,
                                                                      texts.dbFieldColumn, Field.fld));
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    label->show();
    return label;
}

// Completes Field in place and moves the cursor past the new control. A field switched off by the
// description set returns false before anything is made, so it leaves no gap in the layout.
bool TBaseYpRecF::createUsrControl(TUserDefFieldObject &Field, TYpUsrCursor &Cursor)
{
    const TYpUsrKind &kind = *ypUsrKindOf(Field.id);
    bool listed = false;
    bool used = true;
    const QString title = usrTitle(Field, listed, used);
    if (listed && !used)
        return false;
    Field.typos = kind.type;
    Field.fld = ypUsrColumn(kind, Field.id);
    QWidget *control = nullptr;
    switch (kind.type) {
    case UsrText: {
        ypUsrPlace(usrLabel(UsrStrNumBox, Field, title), YpUsrTextLabelLeft, Cursor.text + YpUsrLabelDrop,
                   YpUsrTextLabelWidth, YpUsrLabelHeight);
        auto *edit = ypUsrPlace(new QLineEdit(UsrStrNumBox), YpUsrTextLeft, Cursor.text, YpUsrTextWidth,
                                YpUsrEditHeight);
        // textEdited fires on the user's typing and not on setText, so filling the card with
        // values does not count as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { UsrNum_Edited(edit); });
        control = edit;
        Cursor.text += YpUsrRowStep;
        break;
    }
    case UsrNumber: {
        ypUsrPlace(usrLabel(UsrStrNumBox, Field, title), YpUsrNumLabelLeft, Cursor.number + YpUsrLabelDrop,
                   YpUsrNumLabelWidth, YpUsrLabelHeight);
        auto *edit = ypUsrPlace(new TOxalNumEdit(UsrStrNumBox), YpUsrNumLeft, Cursor.number,
                                YpUsrNumWidth, YpUsrEditHeight);
        edit->SetDecimals(2);
        edit->SetThousands(true);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { UsrNum_Edited(edit); });
        control = edit;
        Cursor.number += YpUsrRowStep;
        break;
    }
    case UsrDate: {
        // The gap is added once, before the first date. After three texts the top is 2 + 3 * 21 =
        // 65, so the first two dates share the row at 75 and the third starts at 96. This relies
        // on the text definitions coming before the dates: a text after a lone left date would
        // land on the same row.
        if (Cursor.dates == 0)
            Cursor.text += YpUsrDateGap;
        const int column = Cursor.dates % 2;
        ypUsrPlace(usrLabel(UsrStrNumBox, Field, title), YpUsrDateLabelLeft[column],
                   Cursor.text + YpUsrLabelDrop, YpUsrDateLabelWidth, YpUsrLabelHeight);
        auto *edit = ypUsrPlace(new TOxalDateEdit(UsrStrNumBox), YpUsrDateLeft[column], Cursor.text,
                                YpUsrDateWidth, YpUsrEditHeight);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { Field_Edited(edit); });
        control = edit;
        if (++Cursor.dates % 2 == 0)
            Cursor.text += YpUsrRowStep;
        break;
    }
    case UsrYesNo: {
        auto *box = ypUsrPlace(new QCheckBox(title + u':', UsrBoolBox), YpUsrBoolLeft, Cursor.yesNo,
                               YpUsrBoolWidth, YpUsrBoolHeight);
        // The third state lets the user return a box to grey, the look of an unanswered field.
        box->setTristate(true);
        connect(box, &QCheckBox::clicked, this, [this, box] { Field_Edited(box); });
        control = box;
        Cursor.yesNo += YpUsrBoolStep;
        break;
    }
    case UsrCategory: {
        ypUsrPlace(usrLabel(UsrCatBox, Field, title), YpUsrCatLabelLeft, Cursor.category, YpUsrCatWidth, YpUsrCatLabelHeight);
        auto *button = ypUsrPlace(new QPushButton(UsrCatBox), YpUsrCatLeft,
                                  Cursor.category + YpUsrCatButtonDrop, YpUsrCatWidth, YpUsrEditHeight);
        // Otherwise Enter in a dialog could press this button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, button] { Usr_CatClick(button); });
        control = button;
        Cursor.category += YpUsrCatStep;
        break;
    }
    default:
        return false;
    }
    // The properties let the click and answer handlers identify the field from the button alone.
    // usrTitle holds the title as shown, which may come from the description set.
    control->setObjectName(u"V"_s + QString::number(Field.id));
    control->setProperty("usrFieldID", Field.id);
    control->setProperty("usrTitle", title);
    control->setEnabled(Field.permit_edit);
    control->show();
    Field.Ob = control;
    return true;
}

// A new case has no row: every field shows empty, a yes/no box grey.
void TBaseYpRecF::Read_UserDeFF()
{
    // A field whose column is absent from RQ is passed over and its control left as it is.
    for (const TUserDefFieldObject &field : std::as_const(ObArray))
        if (const TOxalField *column = RQ->findField(field.fld))
            Vell_ShowUsrFieldValue(field, *column);
}

// Unlocking never goes beyond the field's own right: without permit_edit it stays read-only even
// when Lock is false.
void TBaseYpRecF::LockFields_UserDef(bool Lock)
{
    for (const TUserDefFieldObject &field : std::as_const(ObArray))
        Vell_SetUsrFieldReadOnly(field.Ob, Lock || !field.permit_edit);
}

// Writes the controls into the current record and answers whether every required field was filled.
// Empty receives the missing ones as HTML, each after a line break. The other fields are written
// even when one is missing, so the caller must decide whether to go on.
bool TBaseYpRecF::FillRec_UserDeff(QString &Empty)
{
    Empty.clear();
    for (const TUserDefFieldObject &field : std::as_const(ObArray)) {
        TOxalField *column = RQ->findField(field.fld);
        // The value is taken before permit_req is tested; the other way round, optional fields
        // would never be written.
        if (column && !Vell_TakeUsrFieldValue(field, *column) && field.permit_req)
            Empty += u"<br>"_s + OxalHTMLEscape(field.Descr);
    }
    return Empty.isEmpty();
}

// Text and number edits pass through here and are ignored while Trap_changes is off; dates and
// boxes call Field_Edited directly.
void TBaseYpRecF::UsrNum_Edited(QObject *Sender)
{
    if (Trap_changes)
        Field_Edited(Sender);
}

void TBaseYpRecF::Usr_CatClick(QPushButton *Button)
{
    if (!IsInEdit)
        return;
    // Remembered before the selector runs, because Take_UsrCategory matches the answer against
    // this button.
    LastClicked_UsrCat = Button;
    const int id = Button->property("usrFieldID").toInt();
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(bas_caption, this, Button->property("usrTitle").toString(), id);
}

// Accepts an answer only if its code belongs to the button clicked last, and returns false for any
// other. The chosen category goes to the button; RQ is not touched until FillRec_UserDeff.
bool TBaseYpRecF::Take_UsrCategory(int What)
{
    if (!LastClicked_UsrCat || What != YpUsrCategoryAnswer + LastClicked_UsrCat->property("usrFieldID").toInt()
        || !Appl_Info)
        return false;
    const int id = Appl_Info->Var_Arr[0].toInt();
    Vell_ShowUsrCategory(LastClicked_UsrCat, id, Get_VC_Descr(id));
    return true;
}
