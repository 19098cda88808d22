/*
 * Builds, fills, reads and locks the controls of a person kind's user-defined fields.
 * Create_Usr_Fields walks the definitions in UsrDefMem and makes one control for each accepted
 * field, stacking it in one of four panels at the positions kept in TUsrPanelCursor, then sizes
 * the panels. ObArray links each control to its column of RQ, and reading, writing and locking go
 * through that list, so it must be built before values are shown or taken. A control's tag is its
 * index in ObArray, which the category picker uses to find the field.
 */
#include "Vell_BasePersonF.h"

#include <Oxal_HTMLEscape.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_NumEdit.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsrStartPos = 2;
constexpr int UsrRowHeight = 21;
constexpr int UsrCheckRowHeight = 20;
// One category row is a label 16 high (UsrCheckRowHeight - 4) above a button 20 high, 36 in all.
constexpr int UsrCategoryRowHeight = 36;
constexpr int UsrDateGap = 10;
// Two date columns fill the text panel: 2 * 235 = 470, the value of UsrTextPanelWidth.
constexpr int UsrDateColumnWidth = 235;
constexpr int UsrLabelWidth = 140;
constexpr int UsrTextLeft = 145;
constexpr int UsrTextWidth = 320;
constexpr int UsrNumberLeft = 135;
constexpr int UsrNumberWidth = 85;
constexpr int UsrDateGapRight = 5;
constexpr int UsrCategoryLeft = 10;
constexpr int UsrCategoryWidth = 240;
constexpr int UsrTextPanelWidth = 470;
constexpr int UsrNumberPanelLeft = 472;
constexpr int UsrNumberPanelWidth = 225;
constexpr int UsrCategoryPanelWidth = 255;
constexpr int UsrYesNoPanelLeft = 260;
constexpr int UsrYesNoPanelWidth = 270;
constexpr int UsrPanelMargin = 4;

QLabel *usrLabel(QWidget *panel, const TUserDefFieldObject &field, Qt::Alignment alignment)
{
    auto *label = new QLabel(field.Descr + u':' + (field.permit_req ? u"*"_s : QString()), panel);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, field.permit_edit ? QColor(0, 0, 128) : QColor(Qt::gray));
    label->setPalette(colours);
    return label;
}

} // namespace

// The running positions of the four panels while the fields are built.
struct TVellbasePersonF::TUsrPanelCursor
{
    int textDate = UsrStartPos;
    int number = UsrStartPos;
    int category = UsrStartPos;
    int yesNo = UsrStartPos;
    // Dates go two to a row, so an odd count means the last row is half full and textDate still
    // points at it.
    int dates = 0;
};

bool TVellbasePersonF::usrFieldSkipped(const TOxalDataSet &row) const
{
    // A field is left out only when all three conditions hold; one with UL_RESTRICTED 0 is built
    // whatever UL_PERMIT_SHOW says.
    return Vell_ApplInfo && Vell_ApplInfo->Apply_Restriction_ForUsrDefFields
        && row.fieldByName(u"UL_RESTRICTED"_s).asInteger() == 1
        && row.fieldByName(u"UL_PERMIT_SHOW"_s).asInteger() != 1;
}

void TVellbasePersonF::Create_Usr_Fields()
{
    // The list is emptied before the early return, so a kind without definitions leaves no entries
    // from an earlier build.
    ObArray.clear();
    // StrDateBox_Holder stands for all four panels in this test, so the others must be set
    // together with it.
    if (!UsrDefMem || !StrDateBox_Holder)
        return;
    TUsrPanelCursor cursor;
    for (UsrDefMem->first(); !UsrDefMem->eof(); UsrDefMem->next()) {
        if (usrFieldSkipped(*UsrDefMem))
            continue;
        TUserDefFieldObject field = Vell_UsrFieldOfDefinition(*UsrDefMem);
        // The size before the append is the index the field will get, so tags match positions even
        // when fields are skipped: after one built and one skipped field the next gets 1.
        if (createUsrControl(field, int(ObArray.size()), cursor))
            ObArray.append(field);
    }
    layoutUsrPanels(cursor);
}

// The offset within the group picks the type; n is the offset within its hundred.
bool TVellbasePersonF::createUsrControl(TUserDefFieldObject &field, int index, TUsrPanelCursor &cursor)
{
    // With base 2000, ID 2305 gives offset 305 and n 5: a category stored in SY_USRCAT5.
    const int offset = field.id - base;
    const int n = offset % 100;
    const QString number = QString::number(n);
    QWidget *control = nullptr;
    if (offset >= 0 && offset < 100) {
        field.typos = UsrText;
        field.fld = u"SY_USRSTR"_s + number;
        usrLabel(StrDateBox_Holder, field, Qt::AlignRight)->setGeometry(0, cursor.textDate, UsrLabelWidth, UsrRowHeight);
        auto *edit = new QLineEdit(StrDateBox_Holder);
        edit->setGeometry(UsrTextLeft, cursor.textDate, UsrTextWidth, UsrRowHeight);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { UsrField_Edited(edit); });
        control = edit;
        cursor.textDate += UsrRowHeight;
    } else if (offset >= 100 && offset < 200) {
        field.typos = UsrYesNo;
        field.fld = u"SY_USRBOOL"_s + number;
        auto *box = new QCheckBox(field.Descr + u':' + (field.permit_req ? u"*"_s : QString()), LogicBox_Holder);
        box->setTristate(true);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Text, Qt::red);
        box->setPalette(colours);
        box->setGeometry(UsrCategoryLeft, cursor.yesNo, UsrYesNoPanelWidth - UsrCategoryLeft, UsrCheckRowHeight);
        connect(box, &QCheckBox::stateChanged, this, [this, box] { UsrField_Edited(box); });
        control = box;
        cursor.yesNo += UsrCheckRowHeight;
    } else if (offset >= 200 && offset < 300) {
        field.typos = UsrNumber;
        field.fld = u"SY_USRNUM"_s + number;
        usrLabel(FloatBox_holder, field, Qt::AlignRight)->setGeometry(0, cursor.number, UsrNumberLeft - 5, UsrRowHeight);
        auto *edit = new TOxalNumEdit(FloatBox_holder);
        edit->SetDecimals(2);
        edit->SetThousands(true);
        edit->setGeometry(UsrNumberLeft, cursor.number, UsrNumberWidth, UsrRowHeight);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { UsrField_Edited(edit); });
        control = edit;
        cursor.number += UsrRowHeight;
    } else if (offset >= 300 && offset < 400) {
        field.typos = UsrCategory;
        field.fld = u"SY_USRCAT"_s + number;
        usrLabel(BitBtnBox_Holder, field, Qt::AlignLeft)
            ->setGeometry(UsrCategoryLeft, cursor.category, UsrCategoryWidth, UsrCheckRowHeight - 4);
        auto *button = new QPushButton(BitBtnBox_Holder);
        button->setAutoDefault(false);
        button->setGeometry(UsrCategoryLeft, cursor.category + UsrCheckRowHeight - 4, UsrCategoryWidth, UsrCheckRowHeight);
        button->setEnabled(field.permit_edit);
        connect(button, &QPushButton::clicked, this, [this, button] { Usr_CatClick(button); });
        control = button;
        cursor.category += UsrCategoryRowHeight;
    } else if (offset >= 400 && offset < 500) {
        field.typos = UsrDate;
        field.fld = u"SY_USRDATE"_s + number;
        if (cursor.dates == 0)
            cursor.textDate += UsrDateGap;
        // The column switches between x 0 and 235. With a date edit 100 wide, dateLeft becomes 235
        // - 5 - 100 = 130 and the label gets 125.
        const int column = (cursor.dates % 2) * UsrDateColumnWidth;
        auto *edit = new TOxalDateEdit(StrDateBox_Holder);
        // A date shows whole; its label takes what the column leaves.
        const int dateWidth = edit->minimumSizeHint().width();
        const int dateLeft = UsrDateColumnWidth - UsrDateGapRight - dateWidth;
        usrLabel(StrDateBox_Holder, field, Qt::AlignRight)
            ->setGeometry(column, cursor.textDate, dateLeft - 5, UsrRowHeight);
        edit->setGeometry(column + dateLeft, cursor.textDate, dateWidth, UsrRowHeight);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { UsrField_Edited(edit); });
        control = edit;
        ++cursor.dates;
        if (cursor.dates % 2 == 0)
            cursor.textDate += UsrRowHeight;
    } else {
        // Offsets below 0 or from 500 up belong to no type; the field gets no control and stays
        // out of ObArray.
        return false;
    }
    control->setObjectName(u"V"_s + QString::number(field.id));
    control->setProperty("tag", index);
    if (field.typos != UsrCategory)
        Vell_SetUsrFieldReadOnly(control, !field.permit_edit);
    field.Ob = control;
    return true;
}

void TVellbasePersonF::layoutUsrPanels(const TUsrPanelCursor &cursor)
{
    // After an odd number of dates textDate has not moved past the half-filled row, so 25 covers
    // that row's 21 and the margin of 4. With dates starting at 12, one date gives 12 + 25 = 37
    // and two give 33 + 4 = 37.
    const int textHeight
        = cursor.textDate + (cursor.dates % 2 == 1 ? UsrDateRowExtraOdd : UsrDateRowExtraEven);
    const int numberHeight = cursor.number + UsrPanelMargin;
    StrDateBox_Holder->setGeometry(0, 0, UsrTextPanelWidth, textHeight);
    FloatBox_holder->setGeometry(UsrNumberPanelLeft, 0, UsrNumberPanelWidth, numberHeight);
    // The lower panels start under the taller of the two upper ones, so that neither is covered.
    const int lower = std::max(textHeight, numberHeight);
    const int categoryHeight = cursor.category + UsrPanelMargin;
    const int yesNoHeight = cursor.yesNo + UsrPanelMargin;
    BitBtnBox_Holder->setGeometry(0, lower, UsrCategoryPanelWidth, categoryHeight);
    LogicBox_Holder->setGeometry(UsrYesNoPanelLeft, lower, UsrYesNoPanelWidth, yesNoHeight);
    if (UserDefPage_Holder && UserDefPage_Holder->widget())
        UserDefPage_Holder->widget()->setMinimumSize(UsrNumberPanelLeft + UsrNumberPanelWidth,
                                                     lower + std::max(categoryHeight, yesNoHeight) + UsrPanelMargin);
}

int TVellbasePersonF::Read_UserDeFF()
{
    // A field whose column RQ does not have is passed over, and its control keeps what it shows.
    for (const TUserDefFieldObject &field : std::as_const(ObArray))
        if (const TOxalField *column = RQ->findField(field.fld))
            Vell_ShowUsrFieldValue(field, *column);
    return 1;
}

bool TVellbasePersonF::FillRec_UserDeff(QString &Message)
{
    Message.clear();
    for (const TUserDefFieldObject &field : std::as_const(ObArray)) {
        TOxalField *column = RQ->findField(field.fld);
        // The value is taken before permit_req is tested: with the order swapped, optional fields
        // would not be written to the record. The caption is escaped because the message is built
        // as HTML.
        if (column && !Vell_TakeUsrFieldValue(field, *column) && field.permit_req)
            Message += u"<br>"_s + OxalHTMLEscape(field.Descr);
    }
    return Message.isEmpty();
}

void TVellbasePersonF::LockFields_UserDef(bool Lock)
{
    // Unlocking the card does not open a field that permit_edit withholds.
    for (const TUserDefFieldObject &field : std::as_const(ObArray))
        Vell_SetUsrFieldReadOnly(field.Ob, Lock || !field.permit_edit);
}

void TVellbasePersonF::UsrField_Edited(QObject *Sender)
{
    // The controls also signal changes when values are loaded into them, so a change marks the
    // card only in edit mode.
    if (IsInEdit)
        Field_Edited(Sender);
}

// The picker of the field's own sub-category; its choice comes back through
// the card's call-back.
void TVellbasePersonF::Usr_CatClick(QPushButton *Button)
{
    // Show_UsrCategory receives only the chosen category and its text, so the button must be
    // remembered before the picker opens.
    LastClicked_UsrCat = Button;
    const int tag = Button->property("tag").toInt();
    if (tag < 0 || tag >= ObArray.size())
        return;
    const TUserDefFieldObject &field = ObArray.at(tag);
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(field.Descr, this, field.Descr, field.id);
}

void TVellbasePersonF::Show_UsrCategory(int CategoryID, const QString &Text)
{
    Vell_ShowUsrCategory(LastClicked_UsrCat, CategoryID, Text);
}
