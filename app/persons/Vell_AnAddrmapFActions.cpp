/*
 * Carries out the address map's commands: searching, placing markers, storing the point and
 * opening it in a web map. The two coordinate edits hold the point that would be stored; dragging
 * marker 0 or pressing the grid's custom button writes into them, while undo puts back PrevLat and
 * PrevLng. A search puts each result both in LocT, which the grid handlers read, and in the
 * tvItems tree. Storing first finds the person card again, then hands it the typed point and
 * clears the edited state if the card accepts it.
 */
#include "Vell_AnAddrmapF.h"

#include "Vell_PersonCards.h"
#include "Vell_PersonF.h"

#include <Oxal_Alert.h>
#include <Oxal_Colors.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_GeoCode.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_LongRun.h>
#include <Oxal_MapView.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Menus.h>
#include <Oxal_WindLib.h>

#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>
#include <QUrl>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QString ClosedCardText = u"Έχετε κλείσει την Κάρτα Ατόμου!<br>Δεν μπορείτε να καταχωρήσετε αλλαγές"_s;
const QString NoCoordinatesText = u"Δεν υπάρχουν συντεταγμένες διαθέσιμες..."_s;
const QString CancelCaption = u"Ά&κυρο"_s;
const QString WebMapHostKey = u"WebMapHost"_s;
const QString DefaultWebMapHost = u"https://maps.google.com"_s;

// The comma is turned into a point before parsing, so "37,98" and "37.98" both give 37.98. Text
// that does not parse, an empty edit or "1.234,5" for example, gives 0, which callers cannot tell
// from a typed 0.
double typedCoordinate(const QLineEdit &edit)
{
    bool ok = false;
    const double value = edit.text().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? value : 0;
}

// The edits show the Greek decimal mark.
QString editCoordinate(double value)
{
    return QString::number(value, 'f', 7).replace(u'.', u',');
}

// The web map wants "." whatever the locale.
QString webCoordinate(double value)
{
    return QString::number(value, 'f', 9);
}

QTreeWidgetItem *treeNode(QTreeWidgetItem *parent, const QString &text)
{
    auto *node = new QTreeWidgetItem(parent);
    node->setText(0, text);
    return node;
}

void paintText(QWidget *edit, TColor color)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Oxal_ToQColor(color));
    edit->setPalette(palette);
}

} // namespace

double TAnAddrmapF::TypedLat() const
{
    return typedCoordinate(*LatEd);
}

double TAnAddrmapF::TypedLng() const
{
    return typedCoordinate(*LNGEd);
}

void TAnAddrmapF::AddSet_marker(int Number, double Lat, double Lng)
{
    // Markers are found by index, so missing lower ones are added first: asking for marker 1 on an
    // empty map adds 0 and then 1. The marker is held by value, and changes to it reach the map
    // through SetMarker.
    while (GMMap1->MarkerCount() <= Number) {
        const int added = GMMap1->MarkerCount();
        const bool stored = added == DataBaseMarker;
        GMMap1->AddMarker(stored ? u"DataBase Location"_s : u"Found Location"_s, {});
        TOxalMapMarker marker = GMMap1->Marker(added);
        marker.Star = stored;
        marker.StarColor = Qt::green;
        marker.Draggable = stored;
        GMMap1->SetMarker(added, marker);
    }
    TOxalMapMarker marker = GMMap1->Marker(Number);
    marker.Position = {Lat, Lng};
    marker.Visible = marker.Position.IsSet();
    GMMap1->SetMarker(Number, marker);
}

void TAnAddrmapF::Display_Map(double Lat, double Lng)
{
    GMMap1->PanTo({Lat, Lng});
}

bool TAnAddrmapF::Exist_BaseForm()
{
    // CallBackWind changes only when a card is found; otherwise it keeps its earlier value, so the
    // result must be tested before the card is used.
    TOxalFormF *found = Find_WindowForm(PersonCardKind, Synall_ID);
    if (found)
        CallBackWind = found;
    return found != nullptr;
}

void TAnAddrmapF::GMMap1AfterPageLoaded(bool First)
{
    if (!First)
        return;
    GMMap1->update();
    // Both coordinates must differ from 0 to count as known: a pair such as 0 and 23.7 leads to
    // the search branch instead.
    if (PrevLat != 0 && PrevLng != 0)
        Display_Map(PrevLat, PrevLng);
    else if (!Vell_AddrMapStartUp())
        DoFindLExecute();
}

void TAnAddrmapF::GMMap1MouseMove(const TOxalGeoPoint &Point)
{
    SBAR->Panels().Items(1)->SetText(u"Lat: "_s + QString::number(Point.Lat, 'f', TOxalMapView::Precision));
    SBAR->Panels().Items(2)->SetText(u"Lng: "_s + QString::number(Point.Lng, 'f', TOxalMapView::Precision));
}

void TAnAddrmapF::GMMarker1DragEnd(const TOxalGeoPoint &Point, int Index)
{
    if (Index == DataBaseMarker)
        showTypedCoordinates(Point.Lat, Point.Lng);
}

void TAnAddrmapF::LatEdChange()
{
    coordinateTyped(LatEd);
}

void TAnAddrmapF::LNGEdChange()
{
    coordinateTyped(LNGEd);
}

void TAnAddrmapF::coordinateTyped(TOxalEdit *Edit)
{
    // DoUndoLExecute switches m_markTyped off while it refills the edits, so that its own change
    // is not marked as typing.
    if (!m_markTyped)
        return;
    paintText(Edit, clRed);
    Control_Edited(Edit);
}

void TAnAddrmapF::showTypedCoordinates(double Lat, double Lng)
{
    LatEd->setText(editCoordinate(Lat));
    LNGEd->setText(editCoordinate(Lng));
}

void TAnAddrmapF::paintTyped(bool Typed)
{
    for (TOxalEdit *edit : {LatEd, LNGEd})
        paintText(edit, Typed ? clRed : clBlack);
}

void TAnAddrmapF::clearEdited()
{
    is_changed = false;
    paintTyped(false);
    Update_Caption();
}

void TAnAddrmapF::View1DblClick()
{
    if (!LocT->isActive() || LocT->isEmpty())
        return;
    const double lat = LocT->fieldByName(u"LAT"_s).asFloat();
    const double lng = LocT->fieldByName(u"LNG"_s).asFloat();
    Display_Map(lat, lng);
    AddSet_marker(FoundMarker, lat, lng);
}

bool TAnAddrmapF::View1NavigatorButtonsButtonClick(int Button)
{
    // The result is true for the custom button even when there was no row to copy, and false for
    // other buttons. Unlike a double-click, this changes the point to store.
    if (Button != TOxalGridNavigator::CustomActions)
        return false;
    if (LocT->isActive() && !LocT->isEmpty()) {
        const double lat = LocT->fieldByName(u"LAT"_s).asFloat();
        const double lng = LocT->fieldByName(u"LNG"_s).asFloat();
        showTypedCoordinates(lat, lng);
        AddSet_marker(DataBaseMarker, lat, lng);
    }
    return true;
}

void TAnAddrmapF::DoFindLExecute()
{
    if (LocT->isActive())
        LocT->emptyTable();
    else
        LocT->open();
    Vell_SetAddrMapStartUp(false);
    {
        // The inner block ends the long run as soon as geocoding returns, before the results are
        // filled in.
        const TOxalLongRun run(this);
        FGeoCode->Geocode(AddrEd->text());
    }
    if (FGeoCode->GeoStatus() == TOxalGeoStatus::WithoutState)
        return;
    GeoCodeStatus = FGeoCode->GeoStatusText();
    tvItems->clear();
    fillResults();
    if (QTreeWidgetItem *first = tvItems->topLevelItem(0))
        first->setExpanded(true);
    // Appending leaves LocT on the last result, so it goes back to the first. View1DblClick reads
    // the current row, and a single result is shown without waiting for a choice.
    LocT->first();
    if (FGeoCode->Count() == 1)
        View1DblClick();
    // The action is checked before ShowAddrLExecute runs, since that method takes the panel's
    // visibility from it.
    ShowAddrL->setChecked(true);
    ShowAddrLExecute();
}

void TAnAddrmapF::fillResults()
{
    for (int index = 0; index < FGeoCode->Count(); ++index) {
        const TOxalGeoResult &result = FGeoCode->GeoResult(index);
        // Numbers start at 1 and are the same in the AA column and the tree, so "Result 3" is the
        // row with AA 3.
        const int number = index + 1;
        LocT->append();
        LocT->fieldByName(u"AA"_s).setInteger(number);
        LocT->fieldByName(u"LAT"_s).setFloat(result.Location.Lat);
        LocT->fieldByName(u"LNG"_s).setFloat(result.Location.Lng);
        LocT->fieldByName(u"AddrFmt"_s).setString(result.FormattedAddress);
        LocT->post();
        auto *node = new QTreeWidgetItem(tvItems);
        node->setText(0, u"Result "_s + QString::number(number));
        treeNode(node, u"Type(s): "_s + result.Types.join(u","_s));
        treeNode(node, u"FormatedAddr: "_s + result.FormattedAddress);
        QTreeWidgetItem *geometry = treeNode(node, u"Geometry"_s);
        treeNode(geometry, u"Location: "_s + Oxal_GeoPointText(result.Location));
        treeNode(geometry, u"LocationType: "_s + result.LocationType);
        treeNode(geometry, u"ViewPort: "_s + result.ViewPort.Text());
        treeNode(geometry, u"Bounds: "_s + result.Bounds.Text());
        QTreeWidgetItem *components = treeNode(node, u"Address Component List"_s);
        for (int part = 0; part < result.Components.size(); ++part) {
            const TOxalGeoAddressComponent &component = result.Components.at(part);
            QTreeWidgetItem *one = treeNode(components, u"Address Component "_s + QString::number(part + 1));
            treeNode(one, u"ShortName: "_s + component.ShortName);
            treeNode(one, u"LongName: "_s + component.LongName);
            treeNode(one, u"Type(s): "_s + component.Types.join(u","_s));
        }
    }
}

void TAnAddrmapF::DoAssign2DbCoordLExecute()
{
    // Typing does not move marker 0 in coordinateTyped; the typed values reach the marker here or
    // through GoToCoordLExecute.
    AddSet_marker(DataBaseMarker, TypedLat(), TypedLng());
}

void TAnAddrmapF::GoToCoordLExecute()
{
    AddSet_marker(DataBaseMarker, TypedLat(), TypedLng());
    Display_Map(TypedLat(), TypedLng());
}

void TAnAddrmapF::DoUndoLExecute()
{
    m_markTyped = false;
    showTypedCoordinates(PrevLat, PrevLng);
    m_markTyped = true;
    clearEdited();
}

// The card writes the point into its address row and keeps it edited: the
// point reaches the database with the card's next store.
void TAnAddrmapF::DoSaveLExecute()
{
    if (!EnteredByLTGCard)
        return;
    if (!Exist_BaseForm()) {
        OxalMessageDlgNoEsc(ClosedCardText, mtaInformation, {CancelCaption});
        return;
    }
    TVellPersonF *person = card();
    // The longitude goes first here, unlike in the map calls. When the card returns false, the
    // edited state is kept.
    if (person && person->Call_GMapUpd_Proc(SCO_ID, TypedLng(), TypedLat()))
        clearEdited();
}

void TAnAddrmapF::DoGoWebLExecute()
{
    double lat = TypedLat();
    double lng = TypedLng();
    // If either typed value is 0, both are taken from the current result row, so halves of two
    // points are not mixed: 37.98 with an empty longitude and a row at 40.64, 22.94 opens 40.64,
    // 22.94. A coordinate of exactly 0 counts as missing.
    if ((lat == 0 || lng == 0) && LocT->isActive() && !LocT->isEmpty()) {
        lat = LocT->fieldByName(u"LAT"_s).asFloat();
        lng = LocT->fieldByName(u"LNG"_s).asFloat();
    }
    if (lat == 0 || lng == 0) {
        OxalMessageDlgNoEsc(NoCoordinatesText, mtaError, {CancelCaption});
        return;
    }
    Oxal_OpenLink(QUrl(webMapHost() + u"/maps?z=10&t=m&q=loc:"_s + webCoordinate(lat) + u"+"_s + webCoordinate(lng)));
}

QString TAnAddrmapF::webMapHost()
{
    QString host = IniReadDefString(WebMapHostKey, DefaultWebMapHost);
    // The link's path begins with its own slash, so trailing ones are cut from the setting,
    // however many there are.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host;
}

void TAnAddrmapF::ShowAddrLExecute()
{
    Leftpanel->setVisible(ShowAddrL->isChecked());
}

void TAnAddrmapF::DoExportJPGLExecute()
{
    GMMap1->SaveToJPGFile(QString());
}

void TAnAddrmapF::DoPrintLExecute()
{
    GMMap1->PrintPreview();
}

void TAnAddrmapF::DoLTGCardLExecute()
{
    Vell_OpenPersonCard(Synall_ID);
}

void TAnAddrmapF::DoExitLExecute()
{
    CloseWindow();
}
