/*
 * Builds the export popup menu of a grid window, keeps its captions in the display language and
 * turns a click on a format item into an export of ToExportGrid. The constructor first creates the
 * menus and actions and only then fills in texts, because the caption tables dereference those
 * objects. DoExportViewL opens the popup; a format item then passes its Tag, as the mode, to
 * Export_File_Click, which reads the check items at that moment. The setCaptions helper here also
 * serves the check-mark texts.
 */
#include "OxalcxGridForm.h"

#include "Oxal_ApplLib.h"
#include "Oxal_DataSet.h"
#include "Oxal_MainFormF.h"
#include "Oxal_Menus.h"

#include <QActionGroup>
#include <QCursor>

using namespace Qt::StringLiterals;

TOxalcxGridFormF::TOxalcxGridFormF(QWidget *parent)
    : TOxalcxFormF(parent)
    , ExpPopup(new TOxalPopupMenu(this))
    , DoExportViewL(new TOxalAction(u"Εξαγωγή"_s, this))
    , TempSelT(new TOxalDataSet(this))
    , TempUnSelT(new TOxalDataSet(this))
{
    // The order matters: buildCheckMarkMenu inserts the actions that buildCheckMarkActions
    // creates, and both Init texts calls write to objects from all three builders.
    buildExportMenu();
    buildCheckMarkActions();
    buildCheckMarkMenu();
    connect(DoExportViewL, &QAction::triggered, this, &TOxalcxGridFormF::DoExportViewLExecute);
    // Greek is set first, so captions exist even if Init_Language later gets a language that
    // setCaptions refuses.
    Init_GridFormTexts(1);
    Init_CheckMarkTexts(1);
}

TOxalMenuItem *TOxalcxGridFormF::addExportMenuItem(bool checked)
{
    auto *item = new TOxalMenuItem(ExpPopup);
    item->setCheckable(true);
    item->setChecked(checked);
    ExpPopup->addAction(item);
    return item;
}

TOxalMenuItem *TOxalcxGridFormF::addExportFileItem(int mode)
{
    auto *item = new TOxalMenuItem(ExpPopup);
    item->SetTag(mode);
    // The lambda captures the item because triggered does not say which item was clicked, and the
    // handler needs its Tag.
    connect(item, &QAction::triggered, this, [this, item] { Export_File_Click(item); });
    ExpPopup->addAction(item);
    return item;
}

void TOxalcxGridFormF::buildExportMenu()
{
    auto separator = [this] {
        auto *line = new TOxalMenuItem(ExpPopup);
        line->setSeparator(true);
        ExpPopup->addAction(line);
        return line;
    };
    AllDataOn = addExportMenuItem(true);
    OnlySelDataOn = addExportMenuItem(false);
    // QActionGroup is exclusive by default, so checking one item unchecks the other, and
    // Export_File_Click needs to read only AllDataOn.
    auto *rows = new QActionGroup(ExpPopup); // a radio pair: choosing one turns it on
    rows->addAction(AllDataOn);
    rows->addAction(OnlySelDataOn);
    AlsoGroupedOn = addExportMenuItem(true);
    MLine1 = separator();
    AutoNameOn = addExportMenuItem(true);
    MLine2 = separator();
    Excel1 = addExportFileItem(1);
    XLSXExcel20071 = addExportFileItem(7);
    HTML1 = addExportFileItem(2);
    XML1 = addExportFileItem(3);
    N15 = addExportFileItem(5);
}

void TOxalcxGridFormF::Init_Language()
{
    TOxalcxFormF::Init_Language();
    // Without Appl_Info the language is 0, which setCaptions rejects, so the current captions
    // stay.
    Init_GridFormTexts(Appl_Info ? Appl_Info->Appl_DisplayLang : 0);
    Init_CheckMarkTexts(Appl_Info ? Appl_Info->Appl_DisplayLang : 0);
}

bool TOxalcxGridFormF::setCaptions(const QList<CaptionText> &texts, int language)
{
    if (language != 1 && language != 2)
        return false;
    for (const CaptionText &text : texts) {
        text.object->setText(language == 1 ? text.greek : text.english);
        // Only TOxalAction objects get the caption as hint too; a caller wanting a different hint
        // must set it after this call.
        if (qobject_cast<TOxalAction *>(text.object))
            text.object->setToolTip(text.object->text());
    }
    return true;
}

void TOxalcxGridFormF::Init_GridFormTexts(int language)
{
    setCaptions({
                    {AllDataOn, u"Όλα τα Περιεχόμενα"_s, u"All Data"_s},
                    {OnlySelDataOn, u"Μόνο τα Επιλεγμένα"_s, u"Only Selected Data"_s},
                    {AlsoGroupedOn, u"Και αυτά των συνεπτυγμένων κόμβων"_s, u"Also Data inside Collapsed Nodes"_s},
                    {AutoNameOn, u"Αυτόματη Ονοματοδοσία && Άνοιγμα"_s, u"Auto File's Naming && Opening"_s},
                    {Excel1, u"=> Αρχείο XLS (Excel 1997-2003)"_s, u"=> XLS File(Excel 1997-2003)"_s},
                    {XLSXExcel20071, u"=> Αρχείο XLSX (Excel 2007 && Νεώτερο)"_s, u"=> XLSX File (Excel 2007 && Νεώτερο)"_s},
                    {HTML1, u"=> Αρχείο Html (Web)"_s, u"=> Html File(Web)"_s},
                    {XML1, u"=> Αρχείο XML"_s, u"=> XML File"_s},
                    {N15, u"=> Αρχείο TXT"_s, u"=> TXT File"_s},
                    {DoExportViewL, u"Εξαγωγή"_s, u"Export"_s},
                },
                language);
}

void TOxalcxGridFormF::Export_File_Click(TOxalMenuItem *Sender)
{
    if (!ToExportGrid || !Sender)
        return;
    const bool alsoCollapsed = AlsoGroupedOn->isChecked();
    const bool allRows = AllDataOn->isChecked();
    // Both branches pass an empty file name. With automatic naming no dialog is handed over;
    // otherwise the main form's save dialog goes along, or null when there is no main form. The
    // XLSX item, for instance, sends mode 7 either way.
    if (AutoNameOn->isChecked()) {
        ExportAndOpen_CxGrid(ToExportGrid, Sender->Tag(), QString(), alsoCollapsed, allRows, nullptr);
        return;
    }
    TOxalMainFormF *main = Oxal_MainForm();
    Export_CxGrid(ToExportGrid, Sender->Tag(), QString(), alsoCollapsed, allRows, main ? main->SaveExportDial : nullptr);
}

void TOxalcxGridFormF::DoExportViewLExecute()
{
    ExpPopup->popup(QCursor::pos());
}
