#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class EkDataSet;

// One SCAN, IF, ELSE or ELSIF block of the template, numbered from 1 in compile order.
class TEkScanInfo {
public:
    enum Kind { Scan = 0, IfBlock = 4, ElseBlock = 5, ElsIfBlock = 7 };

    int Number = 0;
    int Level = 0;
    int EkLngId = Scan;
    int CmPosition = 0;
    int ScanPnt = 0;
    int EntryCmPosition = 0;
    int ScanEntryPnt = 0;
    bool IsEntry = false;
    int FooterCmPosition = 0;
    int ScanFooterPnt = 0;
    bool IsFooter = false;
    EkDataSet *DataSet = nullptr;
    // Selected-rows mode: the record positions to visit, set by the host in its events.
    bool UseSelectedRows = false;
    QList<int> SelectedRows;
    int BookMarkPos = 0;
    bool NewPage = false;
    bool NoEof = false;
    bool IsCompleted = false;
    bool FirstPass = true;
    bool IsWhile = false;
    QString WhileString;
    bool ScanManageResult = false;
    bool Balance = false;
    int FullBalance = 0;
    QString EmptyBalance;

    void SetSelectedRows(const QList<int> &rows, bool use);
};

// The blocks of one run: opened and closed while compiling, walked while running.
class TEkScans {
public:
    TEkScans();
    ~TEkScans();

    TEkScanInfo &EnterScan(int cmPosition, int templatePos, EkDataSet *dataSet, bool page, bool noEof, bool isWhile,
                           const QString &whileText, int kind);
    void ExitScan();
    void SetScanEntry(int cmPosition, int templatePos);
    void SetScanFooter(int cmPosition, int templatePos);
    int ScLevel() const { return int(m_open.size()); }
    int ScCount() const { return int(m_blocks.size()); }
    int CurrentScanNum() const { return m_open.isEmpty() ? 0 : m_open.last(); }
    TEkScanInfo *CurrentTopScanInfo() const { return block(CurrentScanNum()); }

    void SetCurrentScan(int number) { m_current = number; }
    TEkScanInfo *CurrentScanInfo() const { return block(m_current); }
    TEkScanInfo *block(int number) const;

    // Record movement of a block.
    static void GoFirst(TEkScanInfo &info);
    static void GoNext(TEkScanInfo &info);
    static bool NotDataSetEof(const TEkScanInfo &info);
    static bool NotEof(const TEkScanInfo &info, bool lastManageResult);

private:
    std::vector<std::unique_ptr<TEkScanInfo>> m_blocks;
    QList<int> m_open;
    int m_current = 0;
};
