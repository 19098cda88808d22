/*
 * Shows a modal dialog built at run time from a text that describes its fields, and hands the
 * entered values back through Appl_Info. OxalInputDlgExt creates the window and gives it its
 * texts, lists and callbacks; DecodeControls then turns the lines into rows of controls, and
 * Init_Display puts the buttons below them. NHeight is the running height they share: a row starts
 * at it and then adds its own. On OK the rows are read back by control type in takeRow, the
 * caller's function may still refuse, and closeWith ends ShowModal with the result.
 */
#include "Oxal_DInput.h"

#include "Oxal_Alert.h"
#include "Oxal_ApplLib.h"
#include "Oxal_BitBtn.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_DateEdit.h"
#include "Oxal_Edit.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_HTMLabel.h"
#include "Oxal_MessageHook.h"
#include "Oxal_NumEdit.h"
#include "Oxal_PlainMessage.h"
#include "Oxal_SafeConvert.h"
#include "Oxal_StdCtrls.h"

#include <QKeyEvent>
#include <QLocale>
#include <QScreen>

using namespace Qt::StringLiterals;

TOxalApplyThreadHook OxalInputDlg_ApplyThreadHook;
TOxalAmendThreadHook OxalInputDlg_AmendThreadHook;

namespace {

int inputIntOr0(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

double inputFloatOr0(const QString &text)
{
    try {
        return Oxal_Safe_StrToFloat(text);
    } catch (const EOxalConvertError &) {
        return 0;
    }
}

double inputLocaleNumberOr0(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text, &ok);
    return ok ? value : 0;
}

void inputWrite(int row, const QVariant &value)
{
    Appl_Info->Inp_Arr[row] = value;
    Appl_Info->Strict_Inp_Arr[row] = value;
}

} // namespace

TSimpleInputForm::TSimpleInputForm(QWidget *parent) : TOxalFormF(parent), PromptLabel(new TOxalHTMLabel(this))
{
    bool_FreeAfterUse = true;
    resize(360, height());
    PromptLabel->setGeometry(5, 0, width() - 40, 40);
    PromptLabel->SetVAlignment(tvaCenter);
    PromptLabel->SetTransparent(true);
    QPalette palette = PromptLabel->palette();
    palette.setColor(QPalette::WindowText, Oxal_ToQColor(clMaroon));
    PromptLabel->setPalette(palette);
    // The prompt takes the top 40 pixels, so the first row starts at 45.
    NHeight = 45;
}

void TSimpleInputForm::SetDialogCaption(const QString &caption)
{
    if (!caption.startsWith(u'<')) {
        SetBasCaption(caption);
        return;
    }
    // For "<APPLY_THREAD>Choose" end is 13: the ID is the 12 characters after "<", the title all
    // that follows ">". With no ">" indexOf gives -1, and neither ID nor title is set.
    const qsizetype end = caption.indexOf(u'>');
    if (end < 1)
        return;
    FormID = caption.mid(1, end - 1);
    SetBasCaption(caption.mid(end + 1).left(255));
}

void TSimpleInputForm::DecodeControls()
{
    const QStringList lines = ask_Pedia.isEmpty() ? QStringList() : ask_Pedia.split(u'\r');
    // Lines past MaxRows are dropped, which keeps row inside co. The trim in the loop also removes
    // the line feed left when lines end in "\r\n".
    num_pedia = int(qMin<qsizetype>(lines.size(), MaxRows));
    for (int row = 1; row <= num_pedia; ++row) {
        QStringList parts = lines.at(row - 1).trimmed().split(u'|');
        // The builders read parts 0 to 4 without checking, so a short line such as "STR|Name" is
        // padded with empty parts.
        while (parts.size() < 5)
            parts.append(QString());
        NHeight += addRow(row, parts.mid(0, 5));
    }
}

// Builds the row's controls and gives the height it takes.
int TSimpleInputForm::addRow(int row, const QStringList &parts)
{
    // Kinds are matched by their beginning, so COMBO2 also takes the COMBO branch and addList
    // tells the two apart. An unknown kind gets a label but no input, and takeRow lets such a row
    // pass.
    const QString &kind = parts.at(0);
    // A copy, because addList takes a leading "@" off it, and the label and the required mark
    // below must see the caption without it.
    QString caption = parts.at(1);
    const int y = NHeight;
    int rowHeight = 25;
    bool wideLabel = false;
    TInputRow &entry = co[row];
    if (kind.startsWith(u"CHECKBOX")) {
        entry.input = addCheckBox(parts, y);
        rowHeight = parts.at(4) == u"2" ? 42 : 24;
    } else if (kind.startsWith(u"COMBO")) {
        entry.input = addList(row, kind, caption, parts.at(2), y);
        rowHeight = 45;
        wideLabel = true;
    } else if (kind.startsWith(u"LSTR")) {
        entry.input = addEdit(parts, y, true);
        rowHeight = 42;
        wideLabel = true;
    } else if (kind.startsWith(u"STR")) {
        entry.input = addEdit(parts, y, false);
    } else if (kind.startsWith(u"INT")) {
        entry.input = addNumber(parts, y, 0);
    } else if (kind.startsWith(u"FLOAT")) {
        entry.input = addNumber(parts, y, 2);
    } else if (kind.startsWith(u"DATE")) {
        entry.input = addDate(parts.at(2), y);
    }
    if (kind != u"CHECKBOX")
        addLabel(row, caption, y, wideLabel);
    // Tested after addList has run: "@!Customer" gives a disabled list that is required, while in
    // "!@Customer" the "@" is not at the front and stays in the label.
    entry.required = caption.startsWith(u'!');
    return rowHeight;
}

QWidget *TSimpleInputForm::addCheckBox(const QStringList &parts, int y)
{
    auto *box = new TOxalHTMLCheckBox(this);
    int boxWidth = width() - 15;
    const int wanted = inputIntOr0(parts.at(3));
    // A wanted width of 400 exceeds the 345 that a 360 wide dialog offers, so the dialog grows to
    // 415. Rows built later and the buttons follow the new width; rows already built keep theirs.
    if (wanted > boxWidth) {
        resize(wanted + 15, height());
        boxWidth = wanted;
    }
    box->setGeometry(10, y - 3, boxWidth, parts.at(4) == u"2" ? 34 : 18);
    box->SetButtonVertAlign(tlCenter);
    box->SetCheckColor(clOxalRed);
    box->SetCaption(parts.at(1));
    // Any value but "0" ticks the box, an omitted one included.
    box->SetChecked(parts.at(2) != u"0");
    return box;
}

QWidget *TSimpleInputForm::addList(int row, const QString &kind, QString &caption, const QString &value, int y)
{
    auto *list = new TOxalComboBox(this);
    list->setGeometry(10, y + 16, width() - 15, 20);
    list->setMaxVisibleItems(20);
    // Kinds other than COMBO and COMBO2 get -1, for which QList::value returns an empty list, as
    // it does when the caller passed too few lists.
    const int listIndex = kind == u"COMBO" ? 0 : kind == u"COMBO2" ? 1 : -1;
    for (const auto &[text, id] : TheLists.value(listIndex))
        list->AddItem(text, id);
    // A Qt combo box makes its first item current as soon as it is added; clearing that leaves the
    // choice to the row's value or the user.
    list->setCurrentIndex(-1);
    list->SelectByObjAsInt(inputIntOr0(value), false);
    if (caption.startsWith(u'@')) {
        caption.remove(0, 1);
        list->setEnabled(false);
    }
    if (kind == u"COMBO") {
        Combo1IDX = row;
        // Connected only after the list is filled and its value selected; earlier, the hook would
        // be called while the rows after this one do not exist yet.
        connect(list, &QComboBox::currentIndexChanged, this, &TSimpleInputForm::firstListChanged);
    } else if (kind == u"COMBO2") {
        Combo2Idx = row;
    }
    return list;
}

QWidget *TSimpleInputForm::addEdit(const QStringList &parts, int y, bool wide)
{
    auto *edit = new TOxalEdit(this);
    if (wide)
        edit->setGeometry(10, y + 16, width() - 15, 20);
    else
        edit->setGeometry(130, y - 2, width() - 135, 20);
    edit->setText(parts.at(2));
    bool limited = false;
    // P1 limits the length of an LSTR row only. An omitted, unreadable or non-positive number sets
    // no limit.
    const int maxLength = parts.at(3).toInt(&limited);
    if (wide && limited && maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QWidget *TSimpleInputForm::addNumber(const QStringList &parts, int y, int decimals)
{
    auto *number = new TOxalNumEdit(this);
    number->SetDecimals(decimals);
    // P1 and P2 are read as whole numbers for FLOAT rows too; text that is not an integer counts
    // as 0.
    number->SetMinValue(inputIntOr0(parts.at(3)));
    number->SetMaxValue(inputIntOr0(parts.at(4)));
    number->setGeometry(180, y - 2, width() - 225, 20);
    // An INT value is read by the rules of the default locale, a FLOAT value by
    // Oxal_Safe_StrToFloat; text that cannot be read becomes 0 in both.
    number->SetValue(decimals == 0 ? inputLocaleNumberOr0(parts.at(2)) : inputFloatOr0(parts.at(2)));
    return number;
}

QWidget *TSimpleInputForm::addDate(const QString &value, int y)
{
    auto *date = new TOxalDateEdit(this);
    date->setGeometry(180, y - 2, width() - 185, 21);
    date->SetCenturyThreshold(50);
    date->SetUseThreshold(true);
    // doIsModal is masked out after the other options are added, so it is off whatever the edit
    // starts with.
    date->SetOptions((date->Options() | doButtonTabStop | doCanClear | doFocusOnError | doShowToday) & ~doIsModal);
    date->SetDate(Oxal_Safe_StrToDate(value));
    return date;
}

void TSimpleInputForm::addLabel(int row, const QString &caption, int y, bool wide)
{
    auto *label = new TOxalLabel(this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Oxal_ToQColor(clNavy));
    label->setPalette(palette);
    // "!Name" becomes "Name:". takeRow puts this same text in front of its messages.
    label->setText((caption.startsWith(u'!') ? caption.mid(1) : caption).left(255) + u':');
    label->setGeometry(10, y, wide ? width() - 15 : 180, 20);
    co[row].label = label;
}

void TSimpleInputForm::Init_Display()
{
    // Needs the final NHeight, so DecodeControls must have run. With one STR and one LSTR row it
    // is 45 + 25 + 42 = 112, and the dialog becomes 142 high with the buttons in the last 29
    // pixels.
    resize(width(), NHeight + 30);
    OkB = new TOxalBitBtn(this);
    OkB->setObjectName(u"OkB"_s);
    OkB->setText(OxalCap_Ok);
    QFont bold = OkB->font();
    bold.setBold(true);
    OkB->setFont(bold);
    OkB->setDefault(true);
    OkB->move(width() - 80, height() - 29);
    connect(OkB, &QPushButton::clicked, this, &TSimpleInputForm::OkBClick);
    UndoB = new TOxalBitBtn(this);
    UndoB->setObjectName(u"UndoB"_s);
    UndoB->setText(OxalCap_Cancel);
    UndoB->move(width() - 170, height() - 29);
    connect(UndoB, &QPushButton::clicked, this, [this] { closeWith(ResultCancel); });
}

void TSimpleInputForm::PlaceAt(int X, int Y)
{
    m_askedPlace = QPoint(X, Y);
    if (isVisible())
        takePlace();
}

void TSimpleInputForm::showEvent(QShowEvent *event)
{
    TOxalFormF::showEvent(event);
    takePlace();
}

void TSimpleInputForm::takePlace()
{
    const int X = m_askedPlace.x();
    const int Y = m_askedPlace.y();
    const QRect area = screen()->geometry();
    const QSize own = frameGeometry().size();
    int left = X == -1 ? (area.width() - own.width()) / 2 : X;
    int top = Y == -1 ? (area.height() - own.height()) / 2 : Y;
    // On a screen 1920 wide, a 366 wide frame asked to stand at 1800 would end at 2166, so it
    // moves to 1920 - 366 - 40 = 1514.
    if (left + own.width() > area.width())
        left = area.width() - own.width() - 40;
    if (top < 0)
        top = 40;
    if (top + own.height() > area.height())
        top = area.height() - own.height() - 30;
    move(left, top);
}

// Runs a hook only when the dialog's ID and a hook set by the caller match. A row the field text
// did not define reaches the hook as a null pointer.
void TSimpleInputForm::firstListChanged()
{
    auto input = [this](int row) { return co[row].input; };
    if (FormID == u"APPLY_THREAD" && OxalInputDlg_ApplyThreadHook)
        OxalInputDlg_ApplyThreadHook(input(1), input(2), CallbackWindow);
    else if (FormID == u"AMEND_THREAD" && OxalInputDlg_AmendThreadHook)
        OxalInputDlg_AmendThreadHook(input(1), input(2), input(3), input(4), CallbackWindow);
}

// Finds the control's type by trying one cast after another. A row without an input fails them all
// and counts as taken.
bool TSimpleInputForm::takeRow(int row)
{
    const TInputRow &entry = co[row];
    const QString label = entry.label ? entry.label->text() + u' ' : QString();
    if (auto *edit = qobject_cast<TOxalEdit *>(entry.input)) {
        inputWrite(row, edit->text());
        if (entry.required && edit->text().isEmpty()) {
            Oxal_ShowPlainMessage(label + Oxal_Texts.admin.emptyField);
            return false;
        }
    } else if (auto *box = qobject_cast<TOxalHTMLCheckBox *>(entry.input)) {
        inputWrite(row, box->Checked() ? 1 : 0);
    } else if (auto *number = qobject_cast<TOxalNumEdit *>(entry.input)) {
        // Zero counts as empty here, so a required number cannot be entered as 0.
        if (number->Value() == 0 && entry.required) {
            OxalInfoMessage(label + Oxal_Texts.admin.emptyField);
            return false;
        }
        inputWrite(row, number->Value());
    } else if (auto *date = qobject_cast<TOxalDateEdit *>(entry.input)) {
        if (date->Date() != 0)
            Appl_Info->Inp_Arr[row] = date->Date();
        else if (entry.required) {
            Oxal_ShowPlainMessage(label + Oxal_Texts.admin.emptyField);
            return false;
        }
    } else if (auto *list = qobject_cast<TOxalComboBox *>(entry.input)) {
        // What is stored is the item object, the ID given to AddItem, and not the caption the user
        // sees.
        if (list->currentIndex() >= 0)
            inputWrite(row, list->ItemObject(list->currentIndex()));
        else if (entry.required) {
            OxalInfoMessage(label + Oxal_Texts.admin.nothingSelected + u' ');
            return false;
        }
    }
    return true;
}

void TSimpleInputForm::OkBClick()
{
    // Enter leaves the focus in the date edit, so the typed text is processed here before takeRow
    // asks for the date. If it is not correct, the dialog stays open.
    if (auto *date = qobject_cast<TOxalDateEdit *>(focusWidget())) {
        date->DoDate();
        if (!date->DateCorrect())
            return;
    }
    // Values are written row by row, so a refusal further down leaves the earlier rows already in
    // Appl_Info. Callers may rely on them only after a true result.
    for (int row = 1; row <= num_pedia; ++row) {
        if (!takeRow(row))
            return;
    }
    // Called once all rows are written, so the function can check the new values in Appl_Info.
    // False keeps the dialog open; an empty function is skipped.
    if (TheFunction && !TheFunction(ThePointer))
        return;
    closeWith(ResultOk);
}

void TSimpleInputForm::closeWith(int result)
{
    // Must be set before the window closes, since ShowModal copies it during the close. Escape
    // closes without coming here and leaves the 0 set by ShowModal, which counts as not OK.
    ModalResult = result;
    CloseWindow();
}

bool TSimpleInputForm::FormKeyDown(QKeyEvent *event)
{
    // The form gets the key before the focused control, so Enter means OK in every field and
    // Cancel only on the Cancel button. The keypad modifier is ignored because the numeric pad's
    // Enter carries it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return TOxalFormF::FormKeyDown(event);
    if (focusWidget() == UndoB)
        closeWith(ResultCancel);
    else
        OkBClick();
    return true;
}

bool OxalInputDlg(int X, int Y, const QString &Caption, const QString &Prompt, const QString &Fields)
{
    return OxalInputDlgExt(X, Y, Caption, Prompt, Fields, {}, {}, nullptr, nullptr);
}

bool OxalInputDlgExt(int X, int Y, const QString &Caption, const QString &Prompt, const QString &Fields,
                     const QList<TOxalInputItems> &Lists, TOxalFunctionPointerBool ValidateFunc, void *ValidateArg,
                     TOxalFormF *CallbackWindow)
{
    auto *dialog = TOxalFormF::CreateSDI<TSimpleInputForm>(TSimpleInputForm::WindowKind, 0, false);
    if (!dialog) {
        Oxal_ShowPlainMessage(u"Error During Creation!"_s);
        return false;
    }
    dialog->CallbackWindow = CallbackWindow;
    dialog->SetDialogCaption(Caption);
    dialog->TheFunction = std::move(ValidateFunc);
    dialog->ThePointer = ValidateArg;
    // DecodeControls reads both the lists and the field text, so they have to be in place before
    // it.
    dialog->TheLists = Lists;
    dialog->ask_Pedia = Fields;
    dialog->PromptLabel->SetHTMLText({Prompt});
    dialog->DecodeControls();
    dialog->Init_Display();
    dialog->SetDialogFrame();
    dialog->PlaceAt(X, Y);
    // The dialog frees itself on closing and may be gone when this returns; only the copied result
    // may be used from here on.
    const int result = dialog->ShowModal();
    // A hook left set would also be called by a later dialog with the same ID, on behalf of this
    // caller.
    OxalInputDlg_ApplyThreadHook = nullptr;
    OxalInputDlg_AmendThreadHook = nullptr;
    return result == TSimpleInputForm::ResultOk;
}
