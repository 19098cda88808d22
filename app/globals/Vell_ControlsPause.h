#pragma once

#include <Oxal_DataSet.h>

// Keeps a dataset's controls stopped for a batch, also when the batch throws.
class TVell_ControlsPause
{
public:
    explicit TVell_ControlsPause(TOxalDataSet &dataSet) : m_dataSet(dataSet) { m_dataSet.disableControls(); }
    ~TVell_ControlsPause() { m_dataSet.enableControls(); }
    TVell_ControlsPause(const TVell_ControlsPause &) = delete;
    TVell_ControlsPause &operator=(const TVell_ControlsPause &) = delete;

private:
    TOxalDataSet &m_dataSet;
};
