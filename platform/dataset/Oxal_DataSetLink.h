#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class TOxalDataSet;
class TOxalField;

// What every link from a control to one field of a dataset does: it follows
// one dataset (which may be changed, or go away, and then the link does
// nothing), finds its field by name each time (the dataset may rebuild its
// fields), hears of moves, state changes and changes of its field, and is
// asked by the dataset, at the start of every post, for a value its control
// still holds.
class TOxalDataSetLink : public QObject
{
    Q_OBJECT

public:
    explicit TOxalDataSetLink(QObject *parent = nullptr);
    ~TOxalDataSetLink() override;

    TOxalDataSet *dataSet() const;
    void setDataSet(TOxalDataSet *dataSet);
    const QString &fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    TOxalField *field() const;

    // Writes what the control holds and the field does not have yet; false,
    // with the reason in pendingError(), when the value cannot be written.
    virtual bool writePending() { return true; }
    const QString &pendingError() const { return m_pendingError; }

signals:
    void writeFailed(const QString &message);

protected:
    // The current row changed, or the value of the field (or of every field).
    virtual void recordChanged() = 0;
    // The dataset's state changed (opened, closed, editing, browsing).
    virtual void dataSetStateChanged() { recordChanged(); }
    // A write that failed: remembered for the dataset, told to the listeners.
    void reportFailure(const QString &message);

private:
    void fieldChanged(int fieldIndex);
    void attach();
    void detach();

    QPointer<TOxalDataSet> m_dataSet;
    QString m_fieldName;
    QString m_pendingError;
};
