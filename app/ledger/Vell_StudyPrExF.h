#pragma once

#include <Vell_PrExF.h>

#include <QList>
#include <QString>

#include <functional>

class TOxalDataSet;
class TOxalDateFromTo;
class TOxalIniFile;
class TOxalKbmClientQuery;

// What the two studies of the ledger share on top of the print window: the
// period text of their headers, the report values of the title and of the
// kind, the Word run that numbers the scanned rows from 1, and the workbook
// written anew over an old file of the same name.
class TVell_StudyPrExF : public TVell_PrExF
{
    Q_OBJECT
public:
    explicit TVell_StudyPrExF(QWidget *parent = nullptr);

    // The standard variables and the period, a blank until a run sets it.
    void Create_WordVars() override;
    // Stores the window's criteria, the printer and the page.
    void FormClose(TOxalCloseAction &Action) override;

    // The period of the outputs' headers; a blank without a period.
    QString DateText = QStringLiteral(" ");
    // The row number the Word template reads as "cnt".
    int ScannedRows = 0;

protected:
    // The print window made ready for a study of its own settings section:
    // print, Word and Excel, no record set and no sort panel.
    void PrepareStudy(TOxalKbmClientQuery &query, const QString &section);
    // The kinds listed with the first chosen, after the printer, the
    // variables and the default page.
    void ShowKinds(const QStringList &kinds);
    // The window's own criteria; the common ones below go with them.
    virtual void ReadSettings(TOxalIniFile &ini) = 0;
    virtual void WriteSettings(TOxalIniFile &ini) = 0;
    // The position, the preview and the zero-values switch, and the range
    // under `rangeKey` (today to today at first).
    void ReadStudySettings(TOxalIniFile &ini, TOxalDateFromTo &range, const QString &rangeKey);
    void WriteStudySettings(TOxalIniFile &ini, TOxalDateFromTo &range, const QString &rangeKey);
    QVariant FRepGetValue(const QString &name) override;
    // Opens the statement on the server with the hour-glass shown, after
    // entering it into the recent SQL texts.
    static void OpenStudyQuery(TOxalKbmClientQuery &query, const QString &sql);
    // The rest of a Word run once the data are in: the period, then the
    // engine over the datasets; false, with the user told, when it failed.
    bool RunWord(const QList<TOxalDataSet *> &dataSets);
    // The rest of an Excel run: an old file of the name removed, the period
    // set, the workbook made.
    bool RunExcel(const QList<TOxalDataSet *> &dataSets);
    // The date range on EN_DATE, its pop-up the main window's periods.
    TOxalDateFromTo *MakeDateRange(const QString &name);
    // Runs a data step, telling the user of a server error; false then.
    static bool Guarded(const std::function<void()> &step);
};
