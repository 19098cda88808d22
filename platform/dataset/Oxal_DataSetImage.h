#pragma once

#include "Oxal_DataSetTypes.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

class TOxalDataSet;
class TOxalImageReceiver;
struct TOxalImageField;
struct TOxalTableImage;

// Conversion between datasets and the memory-table image of the wire.
//
// Field types: "smallint", "integer", "bigint", "float", "numeric", "char"
// (fixed text), "varchar" (text and wide text), "memo", "blob", "date",
// "time", "timestamp", "boolean". A field's table and origin travel with it.

// The field type of an image type text; false for an unknown text.
bool Oxal_FieldTypeFromImage(const QString &imageType, TOxalFieldType &type);
QString Oxal_FieldTypeToImage(TOxalFieldType type);

// Replaces the dataset's fields and rows with those of the image ("open"
// tables take their columns from the query). The rows count as stored and
// the change log is empty. False, with the dataset closed and empty, on an
// unknown field type; false with the rows loaded when a value does not fit.
bool Oxal_LoadDataSetFromImage(TOxalDataSet &dataSet, const TOxalTableImage &image, QString *error = nullptr);

// The same load from the CBOR bytes of an image, read where they lie (its
// rows never made into QVariants); false, with the reason, when the bytes
// are not such an image (the dataset then closed) or a value does not fit
// (the rows loaded, that value NULL).
bool Oxal_LoadDataSetFromBytes(TOxalDataSet &dataSet, QByteArrayView image, QString *error = nullptr);

// The same load for an image whose parts are handed on as they arrive (a
// query's reply read in pieces): its values go to `receiver()`; once the
// image came whole, `finish` ends the load as Oxal_LoadDataSetFromBytes
// does. A load dropped before that, by `abandon` or by its end, closes the
// dataset: nothing of a broken image is kept.
class TOxalDataSetImageLoad
{
public:
    explicit TOxalDataSetImageLoad(TOxalDataSet &dataSet);
    ~TOxalDataSetImageLoad();
    TOxalDataSetImageLoad(const TOxalDataSetImageLoad &) = delete;
    TOxalDataSetImageLoad &operator=(const TOxalDataSetImageLoad &) = delete;

    TOxalImageReceiver &receiver();
    bool finish(QString *error);
    void abandon();

private:
    class Receiver;
    TOxalDataSet &m_dataSet;
    std::unique_ptr<Receiver> m_receiver;
    bool m_ended = false;
};

// Adds the image's rows to an open dataset of fixed columns, matching
// columns by name without regard to case; columns the dataset lacks are
// skipped. Returns false when a value does not fit its field (the rows are
// still added, with that value NULL).
bool Oxal_AppendImageRows(TOxalDataSet &dataSet, const TOxalTableImage &image, QString *error = nullptr);

// The data fields (not calculated or lookup ones) and the rows of the view.
TOxalTableImage Oxal_DataSetToImage(const TOxalDataSet &dataSet);
