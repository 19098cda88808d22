#pragma once

#include "Ek_DataSet.h"

#include <memory>
#include <vector>

class TOxalDataSet;
struct EkFormatSettings;

// The engine's view of a dataset of the dataset layer; its name is the
// dataset's object name, the one templates use in SCAN and field commands.
class EkOxalDataSet : public EkDataSet {
public:
    EkOxalDataSet(TOxalDataSet &dataSet, const EkFormatSettings &settings);
    ~EkOxalDataSet() override;

    QString name() const override;
    int fieldCount() const override;
    EkField *field(int index) override;
    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    bool eof() const override;
    bool bof() const override;
    int recordIndex() const override;
    void gotoRecordIndex(int index) override;
    bool controlsDisabled() const override;
    void disableControls() override;
    void enableControls() override;

    TOxalDataSet &dataSet() const { return m_dataSet; }
    const EkFormatSettings &settings() const { return m_settings; }

private:
    TOxalDataSet &m_dataSet;
    const EkFormatSettings &m_settings;
    std::vector<std::unique_ptr<EkField>> m_fields;
};
