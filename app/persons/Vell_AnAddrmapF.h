#pragma once

#include <Oxal_GeoPoint.h>
#include <Vell_FormF.h>

#include <memory>

class QLineEdit;
class QSplitter;
class QToolBar;
class QTreeWidget;
class TOxalAction;
class TOxalDataSet;
class TOxalEdit;
class TOxalGeoCode;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLSBar;
class TOxalHTMLabel;
class TOxalMapView;
class TVellPersonF;

// The map of one address of a person, kind 656 keyed by the address ID:
// -1 to -4 the card's home, work, seat and contact address (they have no
// stored coordinates), a positive ID a row of the card's further addresses.
// The address is searched by geocoding; marker 0 is the point to store,
// placed by dragging or typing; marker 1 the chosen search result. The
// chosen point goes back to the person card, which stores it when it is
// saved.
class TAnAddrmapF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 656;
    static constexpr int PersonCardKind = 402;
    enum TMarker { DataBaseMarker = 0, FoundMarker = 1 };

    explicit TAnAddrmapF(QWidget *parent = nullptr);
    ~TAnAddrmapF() override;

    void Init_Form();
    // Places the marker (added the first time); shown only off 0, 0.
    void AddSet_marker(int Number, double Lat, double Lng);
    void Display_Map(double Lat, double Lng);
    // Finds the person's card again: it may have been closed and reopened.
    bool Exist_BaseForm();
    void Update_Caption() override;
    void FormClose(TOxalCloseAction &Action) override;

    void GMMap1AfterPageLoaded(bool First);
    void GMMap1MouseMove(const TOxalGeoPoint &Point);
    void GMMarker1DragEnd(const TOxalGeoPoint &Point, int Index);
    void LatEdChange();
    void LNGEdChange();
    void View1DblClick();
    bool View1NavigatorButtonsButtonClick(int Button);

    void DoUndoLExecute();
    void DoLTGCardLExecute();
    void DoAssign2DbCoordLExecute();
    void DoSaveLExecute();
    void DoFindLExecute();
    void ShowAddrLExecute();
    void DoExportJPGLExecute();
    void DoPrintLExecute();
    void DoGoWebLExecute();
    void DoExitLExecute();
    void GoToCoordLExecute();

    // The coordinates the edits hold ("," or "." as the decimal mark); 0
    // for a text that is no number.
    double TypedLat() const;
    double TypedLng() const;

    int SCO_ID = 0;
    int Synall_ID = 0;
    bool EnteredByLTGCard = false;
    bool CanBeEdited = false;
    double PrevLat = 0;
    double PrevLng = 0;
    QString GeoCodeStatus;
    std::unique_ptr<TOxalGeoCode> FGeoCode;

    QToolBar *ToolBar;
    QLineEdit *AddrEd;
    TOxalHTMLabel *AddrHTM;
    TOxalEdit *LatEd;
    TOxalEdit *LNGEd;
    QSplitter *Splitter;
    QWidget *Leftpanel;
    QTreeWidget *tvItems;
    TOxalGrid *Gr1;
    TOxalGridDBTableView *View1;
    TOxalDataSet *LocT;
    TOxalMapView *GMMap1;
    TOxalHTMLSBar *SBAR;

    TOxalAction *DoUndoL;
    TOxalAction *DoLTGCardL;
    TOxalAction *DoAssign2DbCoordL;
    TOxalAction *DoSaveL;
    TOxalAction *DoFindL;
    TOxalAction *ShowAddrL;
    TOxalAction *DoExportJPGL;
    TOxalAction *DoPrintL;
    TOxalAction *DoGoWebL;
    TOxalAction *DoExitL;
    TOxalAction *GoToCoordL;

private:
    void buildActions();
    void buildWidgets();
    QWidget *buildAddressPanel();
    void buildLeftPanel();
    void buildStatusBar();
    void connectMap();
    void setUpGrid();
    TVellPersonF *card() const;
    void initFixedAddress(const TVellPersonF &Card);
    void initAddressRow(TVellPersonF &Card);
    void showTypedCoordinates(double Lat, double Lng);
    void paintTyped(bool Typed);
    void coordinateTyped(TOxalEdit *Edit);
    void clearEdited();
    void fillResults();
    QString webMapHost();

    bool m_gridReady = false;
    bool m_markTyped = false;
};

// Opens the address's map for the person card, or brings the open one
// forward and reads it again from this card.
void Vell_ShowAddrMap(int AddrID, TOxalFormF *Card);

// Set when the program starts, cleared by every address search: until the
// first search of a run, a map's page load does not search by itself.
bool Vell_AddrMapStartUp();
void Vell_SetAddrMapStartUp(bool StartUp);
