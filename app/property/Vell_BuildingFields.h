#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class TOxalBitBtn;
class TOxalDataSet;
class TOxalNumEdit;

// The fields a real estate shares with its properties, as both cards show
// them under one column prefix ("REAS_" or "PROP_"): the kind, the areas,
// the year and the address, the ancillary area beside them, and the
// creditor's ID and code of the real estate, which the user never edits.
class TVell_BuildingFields : public QWidget
{
    Q_OBJECT
public:
    static constexpr int KindList = 15;

    explicit TVell_BuildingFields(QWidget *parent = nullptr);

    // The shared fields from the row's columns under the prefix; the
    // ancillary area only when asked, else it is left empty.
    void Fill(const TOxalDataSet &row, const QString &prefix, bool withAncillary);
    // The shared fields and the ancillary area into the row, texts trimmed
    // and the year a whole number.
    void Write(TOxalDataSet &row, const QString &prefix) const;
    void ShowCreditor(const QString &id, const QString &code);
    void SetLocked(bool locked);
    void SetKind(int kindId);
    int Kind() const;

    TOxalBitBtn *KindB;
    TOxalNumEdit *HomeM2E;
    TOxalNumEdit *LandM2E;
    TOxalNumEdit *AncillaryE;
    TOxalNumEdit *BuildYearE;
    QLineEdit *StreetE;
    QLineEdit *StreetNumE;
    QLineEdit *CityE;
    QLineEdit *BlockE;
    QLineEdit *FloorE;
    QLineEdit *ZipE;
    QLineEdit *KaekE;
    QLabel *CreditorIdL;
    QLabel *CreditorCodeL;

Q_SIGNALS:
    // A field was typed in, by the user or a paste.
    void edited(QObject *field);
    void kindClicked();

private:
    QLineEdit *addText(const QString &name, int length);
    TOxalNumEdit *addNumber(const QString &name, int decimals);
    QList<QLineEdit *> texts() const;
    QList<TOxalNumEdit *> numbers() const;
};
