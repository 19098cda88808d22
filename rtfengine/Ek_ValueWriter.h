#pragma once

#include "Ek_Types.h"

#include <QtCore/QString>

class EkField;
class QByteArray;
class QImage;
class TEkBaseRTFReport;

// Writes the values of commands into the document: the language prefix,
// the format functions, pictures, hyperlinks and inserted RTF, always
// followed by the formatting codes that were typed inside the command.
class EkValueWriter {
public:
    explicit EkValueWriter(TEkBaseRTFReport &report) : m_report(report) {}

    void WriteFormattedValue(const QString &text, const TEkFieldFormat &format, const QString &sout);
    void WriteFieldValue(EkField &field, const TEkFieldFormat &format, const QString &sout);
    QString FormatNumberText(const QString &text, const TEkFieldFormat &format) const;
    void WriteHyperlink(const QString &text, const QString &sout);
    void WritePictureFile(const QString &fileName, const TEkFieldFormat &format, const QString &sout);
    void WriteBlobPicture(EkField &field, const TEkFieldFormat &format, const QString &sout);
    // A picture made by a user function.
    void writePicture(const QImage &image, int formatIndex, const QString &sout);
    void writeRtf(const QByteArray &rtf, const QString &sout);

private:
    void writeText(const QString &value, const QString &sout);
    QString booleanText(const QString &text) const;
    QString dateTimeFormatText(const TEkFieldFormat &format) const;
    QString fieldText(EkField &field, const TEkFieldFormat &format) const;
    [[noreturn]] void unknownFormat(const TEkFieldFormat &format) const;

    TEkBaseRTFReport &m_report;
};
