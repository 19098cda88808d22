#pragma once

#include "Oxal_Report.h"
#include "Oxal_ReportDesignParts.h"
#include "Oxal_ReportDesignScene.h"

#include <QByteArray>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QGraphicsView;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QUndoStack;
class TOxalDataSet;
class TOxalReportDesignProperties;
class TOxalReportDesignView;
class TOxalReportFieldList;

// The widgets a designer takes from the program that opens it, in place of
// Qt's plain ones: its tool bars and the editor of the report's script.
struct TOxalReportDesignerWidgets
{
    std::function<QToolBar *()> toolBar;
    std::function<QPlainTextEdit *()> scriptEditor;
};

// The report designer: the template's pages as sheets with their bands and
// objects, moved and sized with mouse and keys on a grid, a properties pane,
// the template's outline, the caller's data sets whose fields drop onto a
// band as memos, new bands, objects and pages, the report's script, and a
// preview of the design with the caller's data. Every change is undone and
// redone as a whole template, so that each state saves to the same bytes.
// It writes only the file it opened or a new one inside the report folder.
//
//     auto *designer = new TOxalReportDesigner;
//     if (!designer->Open(file, reportFolder)) show(designer->ErrorText());
//     designer->AddDataSet("FRSet", rows);
//     designer->show();
class TOxalReportDesigner : public QMainWindow, private TOxalReportDesignHost
{
    Q_OBJECT
public:
    // The mime type of a field dragged from the data sets' pane: "set\nfield".
    static const QString FieldMimeType;

    explicit TOxalReportDesigner(QWidget *parent = nullptr, const TOxalReportDesignerWidgets &widgets = {});
    ~TOxalReportDesigner() override;

    // `reportFolder`: where pictures and new templates may lie. False, with
    // ErrorText(), when the template does not load.
    bool Open(const QString &fileName, const QString &reportFolder);
    // An empty template of one page in place of the one open, after asking
    // when that has unsaved changes; it is saved with SaveAs.
    void NewTemplate();
    bool Save();
    // Only inside the report folder.
    bool SaveAs(const QString &fileName);
    const QString &ErrorText() const { return m_error; }
    const QString &FileName() const { return m_fileName; }
    // The elements outside the format the file holds, kept as they stand.
    QStringList KeptElements() const;
    const TOxalReportTemplate &Template() const { return m_report; }
    // What Save writes: the file's own bytes while the design is as opened.
    QByteArray CurrentXml() const;
    bool IsModified() const;

    // The data the caller hands: listed in the data sets' pane and previewed.
    void AddDataSet(const QString &name, TOxalDataSet *rows);
    TOxalReport::GetValue OnGetValue;
    // Asks the user; answers true to go on. Tests answer in its place.
    std::function<bool(const QString &question)> Confirm;
    // Tells the user why something was not done.
    std::function<void(const QString &message)> Inform;
    // Asks the user for a file to write (`forSaving`) or to read; empty when
    // the user gave none. Tests answer in its place.
    std::function<QString(const QString &caption, const QString &filter, bool forSaving)> ChooseFile;

    QUndoStack *UndoStack() const { return m_undo; }
    QGraphicsView *View() const;
    TOxalReportDesignScene *Scene() const { return m_scene; }
    TOxalReportDesignProperties *Properties() const { return m_properties; }
    QTreeWidget *Outline() const { return m_outline; }
    QPlainTextEdit *ScriptEditor() const { return m_script; }
    QTabWidget *Tabs() const { return m_tabs; }
    TOxalReportFieldList *Fields() const { return m_fields; }
    QPrintPreviewWidget *PreviewPages() const { return m_previewPages; }
    QAction *Action(const QString &objectName) const;

    void SetGridSnap(bool on);
    bool GridSnap() const { return m_grid; }
    void SelectObjects(const QStringList &names);
    QStringList SelectedObjects() const;
    // Moves (or with `resize` sizes) the chosen objects by a grid step, or by
    // one unit with the grid off.
    void NudgeSelection(int dx, int dy, bool resize);
    void AlignSelection(TOxalReportAlignEdge edge);
    void SpaceSelection(Qt::Orientation direction);
    void CopySelection();
    void CutSelection();
    void Paste();
    void DeleteSelection();
    // A memo with the field's expression where it was dropped; false off a band.
    bool DropField(const QString &dataSet, const QString &field, const QPointF &scenePoint);
    // A band of the kind on the chosen page, after the chosen band (else in
    // its place by kind); it becomes the chosen band. A child band prints
    // after the chosen band, and is refused when none is chosen.
    void AddBand(TOxalReportBandKind kind);
    // An object of the kind in the chosen band, chosen; a picture asks for
    // its file inside the report folder, a sub-report gets a new page of its
    // own. False when none was added.
    bool AddObject(TOxalReportNewObject kind);
    // The chosen band with its child bands.
    void DeleteBand();
    void AddPage();
    // Refused for the only page and for a page a sub-report prints.
    void DeletePage();
    // Prepares the design with the caller's data into the preview tab.
    bool Preview();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class Change;

    double gridStep() const override;
    const TOxalReportTemplate &designedReport() const override { return m_report; }
    void bandHeightDragged(int page, int band, double height) override;
    void objectsDragged() override;
    void bandClicked(int page, int band) override;

    void buildActions();
    void buildInsertActions();
    QToolBar *toolBar(const QString &title, const QString &name);
    void buildPanes();
    void buildScriptTab(const TOxalReportDesignerWidgets &widgets);
    // The script tab's text becomes the template's, as one change.
    void commitScript();
    bool scriptEdited() const;
    QString chooseFile(const QString &caption, const QString &filter, bool forSaving);
    void saveAsChosen();
    QString defaultDataSet() const;
    QString defaultGroupCondition() const;
    QString addSubReportPage(TOxalReportTemplate &report);
    void change(const QString &what, TOxalReportTemplate after, QList<TOxalReportObjectPath> selection);
    void changeLater(const QString &what, TOxalReportTemplate after, QList<TOxalReportObjectPath> selection);
    bool tryChange(const QString &what, const std::function<void(TOxalReportTemplate &)> &edit);
    void apply(const TOxalReportTemplate &report, const QList<TOxalReportObjectPath> &selection);
    QList<TOxalReportObjectPath> selection() const;
    void selectionChanged();
    void showProperties();
    void rebuildOutline();
    void outlineClicked();
    void updateTitle();
    bool writeTo(const QString &fileName);
    bool changedOnDisk() const;
    void checkPictures(TOxalReportTemplate &report) const;
    bool fail(const QString &message);
    void tell(const QString &message);
    bool ask(const QString &question);

    TOxalReportTemplate m_report;
    // The file as opened and the writer's form of it: a design back in that
    // state saves those bytes.
    QByteArray m_openedBytes;
    QByteArray m_openedXml;
    QByteArray m_fileBytes; // the file as opened or last saved, to see another's change
    QString m_fileName;
    QString m_reportFolder;
    QString m_error;
    bool m_grid = true;
    bool m_applying = false;
    int m_currentPage = -1;
    int m_currentBand = -1;
    QList<TOxalReportObject> m_clipboard;
    QList<std::pair<QString, QPointer<TOxalDataSet>>> m_dataSets;

    QAction *stepAction(const QString &caption, const QString &objectName, QKeySequence::StandardKey keys);

    QUndoStack *m_undo;
    TOxalReportDesignScene *m_scene;
    TOxalReportDesignView *m_view = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPrintPreviewWidget *m_previewPages = nullptr;
    std::unique_ptr<TOxalReport> m_previewReport;
    TOxalReportDesignProperties *m_properties = nullptr;
    QTreeWidget *m_outline = nullptr;
    TOxalReportFieldList *m_fields = nullptr;
    QPlainTextEdit *m_script = nullptr;
    std::function<QToolBar *()> m_makeToolBar;
};
