/*
 * Keeps the scan blocks met while a template is walked and moves their datasets from record to
 * record. EnterScan adds a block and opens it, and ExitScan closes the last one opened. A loop
 * over a block uses GoFirst, then NotEof before each pass and GoNext after it.
 */
#include "Ek_Scans.h"

#include "Ek_DataSet.h"

void TEkScanInfo::SetSelectedRows(const QList<int> &rows, bool use)
{
    SelectedRows = rows;
    UseSelectedRows = use;
}

TEkScans::TEkScans() = default;
TEkScans::~TEkScans() = default;

TEkScanInfo &TEkScans::EnterScan(int cmPosition, int templatePos, EkDataSet *dataSet, bool page, bool noEof, bool isWhile,
                                 const QString &whileText, int kind)
{
    auto info = std::make_unique<TEkScanInfo>();
    info->Number = ScCount() + 1;
    info->Level = ScLevel() + 1;
    info->EkLngId = kind;
    // The entry starts out equal to the block's start, until SetScanEntry moves it.
    info->CmPosition = info->EntryCmPosition = cmPosition;
    info->ScanPnt = info->ScanEntryPnt = templatePos;
    info->DataSet = dataSet;
    info->NewPage = page;
    info->NoEof = noEof;
    info->IsWhile = isWhile;
    info->WhileString = whileText;
    m_blocks.push_back(std::move(info));
    m_open.append(m_blocks.back()->Number);
    // Blocks are held by pointer, so this reference stays valid as the list grows.
    return *m_blocks.back();
}

void TEkScans::ExitScan()
{
    // The block only leaves the open list; block() still finds it by its number.
    if (!m_open.isEmpty())
        m_open.removeLast();
}

void TEkScans::SetScanEntry(int cmPosition, int templatePos)
{
    if (TEkScanInfo *info = CurrentTopScanInfo()) {
        info->EntryCmPosition = cmPosition;
        info->ScanEntryPnt = templatePos;
        info->IsEntry = true;
    }
}

void TEkScans::SetScanFooter(int cmPosition, int templatePos)
{
    if (TEkScanInfo *info = CurrentTopScanInfo()) {
        info->FooterCmPosition = cmPosition;
        info->ScanFooterPnt = templatePos;
        info->IsFooter = true;
    }
}

TEkScanInfo *TEkScans::block(int number) const
{
    return number >= 1 && number <= ScCount() ? m_blocks.at(size_t(number - 1)).get() : nullptr;
}

void TEkScans::GoFirst(TEkScanInfo &info)
{
    if (info.UseSelectedRows) {
        info.BookMarkPos = 0;
        if (info.DataSet && !info.SelectedRows.isEmpty())
            info.DataSet->gotoRecordIndex(info.SelectedRows.first());
        return;
    }
    // A while block starts at the record where its dataset already stands.
    if (info.IsWhile || !info.DataSet)
        return;
    info.DataSet->first();
}

void TEkScans::GoNext(TEkScanInfo &info)
{
    if (!info.DataSet)
        return;
    if (info.UseSelectedRows) {
        // With rows 4 and 9, the second call moves the position to 2 without a jump, and
        // NotDataSetEof then ends the loop.
        ++info.BookMarkPos;
        if (info.BookMarkPos < info.SelectedRows.size())
            info.DataSet->gotoRecordIndex(info.SelectedRows.at(info.BookMarkPos));
        return;
    }
    info.DataSet->next();
}

bool TEkScans::NotDataSetEof(const TEkScanInfo &info)
{
    // Without a dataset only the condition passed to NotEof can end the loop.
    if (info.IsWhile && !info.DataSet)
        return true;
    if (info.UseSelectedRows)
        return info.BookMarkPos < info.SelectedRows.size();
    return info.DataSet && !info.DataSet->eof();
}

bool TEkScans::NotEof(const TEkScanInfo &info, bool lastManageResult)
{
    if (info.IsWhile)
        return lastManageResult && NotDataSetEof(info);
    return NotDataSetEof(info);
}
