/*
 * Turns a value and its format function into RTF and writes it to the report's output.
 * WriteFormattedValue starts from text and WriteFieldValue from a dataset field; both choose by
 * format code between plain text, pictures, hyperlinks and raw RTF. Text values end in writeText,
 * and pictures from files and fields meet in writePicture. Locale settings, language, options and
 * the colour table all come from the shared report. A format code that no branch handles raises an
 * exception.
 */
#include "Ek_ValueWriter.h"

#include "Ek_BaseRTFReport.h"
#include "Ek_DataSet.h"
#include "Ek_DateFormat.h"
#include "Ek_Exceptions.h"
#include "Ek_FloatFormat.h"
#include "Ek_FunctionTable.h"
#include "Ek_ImageFormat.h"
#include "Ek_Metafile.h"
#include "Ek_Quotes.h"
#include "Ek_RtfStream.h"

#include <QtCore/QIODevice>
#include <QtGui/QImage>

#include <cmath>

using namespace EkFunctionTable;

namespace {

bool isNumberFormat(int code)
{
    return code == FEXP || code == FFIX || code == FNUM || code == FCUR || code == FFIXR || code == FNUMR;
}

bool isTextFormat(int code)
{
    // These are the formats whose result is plain text; WriteFieldValue relies on this set before
    // it calls fieldText.
    return code == NOFORMAT || isNumberFormat(code) || code == FDTM || code == FBOOL;
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Indexed directly by the border type, so the order here must match that enumeration; the first
// entry stands for no border.
const char *const borderWords[] = {"", "\\brdrs", "\\brdrdb", "\\brdrth", "\\brdrsh", "\\brdrdot", "\\brdrhair"};

} // namespace

void EkValueWriter::writeText(const QString &value, const QString &sout)
{
    // The blank ends the \lang control word, so a value starting with a digit is not read as part
    // of the language number. Only the value passes through txt2rtf; sout already holds formatting
    // codes and goes out as it is.
    m_report.WriteOutText(QStringLiteral("\\lang") + QString::number(m_report.Lang()) + QLatin1Char(' ') + m_report.txt2rtf(value) + sout);
}

void EkValueWriter::unknownFormat(const TEkFieldFormat &format) const
{
    // A code outside the format table has no name to look up, so its number is shown instead.
    const QString name = format.fmtnumber >= 0 && format.fmtnumber < formatCount
        ? QLatin1String(EkFunctionTable::format(format.fmtnumber).name) : QString::number(format.fmtnumber);
    throw EIllegalFunctionUse(QStringLiteral("Unknown format function ") + name);
}

QString EkValueWriter::booleanText(const QString &text) const
{
    // Everything except the report's own true word or "true" in any letter case counts as false,
    // including an empty text.
    const bool truth = text == m_report.TrueValue() || text.toUpper() == QLatin1String("TRUE");
    return truth ? m_report.TrueValue() : m_report.FalseValue();
}

QString EkValueWriter::dateTimeFormatText(const TEkFieldFormat &format) const
{
    // The format holds only an index into the command strings. A quoted string there is the
    // picture itself, without its quotes; otherwise it names a report variable whose text is the
    // picture.
    const QString text = m_report.commandBuffer().GetCmString(format.NDtStr()).trimmed();
    if (EkQuotes::IsQuotedString(text))
        return text.mid(1, text.size() - 2);
    TEkBaseReport &report = m_report;
    return report.VarByName(text).AsString();
}

QString EkValueWriter::FormatNumberText(const QString &text, const TEkFieldFormat &format) const
{
    // Blank text and text that is not a number come back unchanged, so a format function never
    // turns them into a zero.
    if (text.trimmed().isEmpty())
        return text;
    const EkFormatSettings &settings = m_report.formatSettings();
    QString t = text;
    // Stored numbers use "." as decimal mark, but readFloat gets the report's settings, so the
    // mark is exchanged first.
    const int dot = int(t.indexOf(QLatin1Char('.')));
    if (dot >= 0)
        t[dot] = settings.decimalSeparator;
    double value = 0;
    if (!settings.readFloat(t, value))
        return text;
    QString result = EkFloatFormat::floatToText(value, EkFunctionTable::format(format.fmtnumber).floatStyle,
                                                format.precision, format.decimals, settings).trimmed();
    // This runs before the special separators are put in, while the result still has the plain
    // decimal mark.
    if (m_report.hasOption(eoNumericFormatClearZero) && TEkBaseReport::ZeroOut(result))
        return QString();
    if (format.fmtnumber != FFIXR && format.fmtnumber != FNUMR)
        return result;
    // FFIXR and FNUMR put their own characters in place of the decimal mark. With "." as mark,
    // 12.50 becomes 12, DecimalRSeparator, 50; when ZeroOut accepts the decimals, as for 12.00,
    // they are cut and DecimalRTerminator follows 12. A result without decimals gets the
    // terminator appended.
    const int mark = int(result.indexOf(settings.decimalSeparator));
    if (mark < 0)
        return result + m_report.DecimalRTerminator();
    result[mark] = m_report.DecimalRSeparator();
    if (TEkBaseReport::ZeroOut(result.mid(mark + 1))) {
        result.truncate(mark + 1);
        result[mark] = m_report.DecimalRTerminator();
    }
    return result;
}

void EkValueWriter::WriteFormattedValue(const QString &text, const TEkFieldFormat &format, const QString &sout)
{
    const int code = format.fmtnumber;
    if (code == NOFORMAT)
        writeText(text, sout);
    else if (isNumberFormat(code))
        writeText(FormatNumberText(text, format), sout);
    else if (code == FDTM)
        writeText(EkDateFormat::formatDateTime(dateTimeFormatText(format), EkDateFormat::readDateTime(text, m_report.formatSettings()),
                                               m_report.formatSettings()), sout);
    else if (code == FBOOL)
        writeText(booleanText(text), sout);
    else if (code == FIMG)
        WritePictureFile(text, format, sout);
    else if (code == FLNK)
        WriteHyperlink(text, sout);
    else if (code == FRTF)
        writeRtf(m_report.codePage().encode(text), sout);
    else
        unknownFormat(format);
}

QString EkValueWriter::fieldText(EkField &field, const TEkFieldFormat &format) const
{
    const EkFieldKind kind = field.kind();
    // A boolean field gives one of the report's two words whatever format was asked for.
    if (kind == EkFieldKind::Boolean)
        return field.asBoolean() ? m_report.TrueValue() : m_report.FalseValue();
    if (kind == EkFieldKind::Date || kind == EkFieldKind::Time || kind == EkFieldKind::DateTime) {
        if (field.isNull())
            return QString();
        // FDTM takes the field's date-time directly and needs no detour through text; the other
        // formats fall through to the field's own text.
        if (format.fmtnumber == FDTM)
            return EkDateFormat::formatDateTime(dateTimeFormatText(format), field.asDateTime(), m_report.formatSettings());
        const QString text = field.asString();
        const int space = int(text.indexOf(QLatin1Char(' ')));
        // A blank beyond position 7 is taken as the end of the date: "31.12.2020 10:15" has it at
        // 10 and becomes "31.12.2020", while "9:05 AM" has it at 4 and stays whole.
        return space > 7 ? text.left(space) : text;
    }
    const QString text = field.asString();
    switch (format.fmtnumber) {
    case NOFORMAT: return withoutTrailingBlanks(text);
    case FDTM:
        return EkDateFormat::formatDateTime(dateTimeFormatText(format), EkDateFormat::readDateTime(text, m_report.formatSettings()),
                                            m_report.formatSettings());
    case FBOOL: return booleanText(text);
    // Only the number formats arrive here, because WriteFieldValue has already sorted out the
    // rest.
    default: return FormatNumberText(text, format);
    }
}

void EkValueWriter::WriteFieldValue(EkField &field, const TEkFieldFormat &format, const QString &sout)
{
    const int code = format.fmtnumber;
    // A graphic field is written as a picture under any format, so this test has to come before
    // the text formats.
    if (field.kind() == EkFieldKind::Graphic || code == FIMG)
        WriteBlobPicture(field, format, sout);
    else if (isTextFormat(code))
        writeText(fieldText(field, format), sout);
    else if (code == FLNK)
        WriteHyperlink(field.asString(), sout);
    else if (code == FRTF)
        writeRtf(m_report.codePage().encode(field.asString()), sout);
    else
        unknownFormat(format);
}

void EkValueWriter::WriteHyperlink(const QString &text, const QString &sout)
{
    // The first bar splits address from shown text: "a|b" links to a and shows b. Without a bar
    // the whole text serves as both.
    const int bar = int(text.indexOf(QLatin1Char('|')));
    const QString address = bar < 0 ? text : text.left(bar);
    const QString shown = bar < 0 ? text : text.mid(bar + 1);
    const QString lang = QString::number(m_report.Lang());
    m_report.WriteOutText(QStringLiteral("{\\field{\\*\\fldinst {\\lang") + lang + QStringLiteral(" HYPERLINK \"")
                          + m_report.txt2rtf(address) + QStringLiteral("\" }}{\\fldrslt \\lang") + lang + QLatin1Char(' ')
                          + m_report.txt2rtf(bar == 0 ? QString() : shown) + QStringLiteral("}}") + sout);
}

void EkValueWriter::WritePictureFile(const QString &fileName, const TEkFieldFormat &format, const QString &sout)
{
    QImage image;
    // A failed load leaves a message in the document and lets the run go on instead of raising an
    // exception.
    if (!image.load(fileName) || image.isNull()) {
        m_report.WriteOutText(m_report.txt2rtf(QStringLiteral("#Can't load file ") + fileName) + sout);
        return;
    }
    writePicture(image, format.ImgFmt(), sout);
}

void EkValueWriter::WriteBlobPicture(EkField &field, const TEkFieldFormat &format, const QString &sout)
{
    if (field.isNull())
        return;
    const QByteArray bytes = field.asBytes();
    // Contents of 20 bytes or fewer are treated as no picture.
    if (bytes.size() <= 20)
        return;
    QImage image;
    // A JFIF mark near the start selects the JPEG reader by name; other data is left to Qt to
    // recognise from its content.
    if (bytes.left(20).contains("JFIF"))
        image.loadFromData(bytes, "JPEG");
    else
        image.loadFromData(bytes);
    if (image.isNull()) {
        m_report.WriteOutText(sout);
        return;
    }
    // Without FIMG the precision field is no picture format index, so 0 is passed.
    writePicture(image, format.fmtnumber == FIMG ? format.ImgFmt() : 0, sout);
}

void EkValueWriter::writePicture(const QImage &image, int formatIndex, const QString &sout)
{
    if (image.isNull()) {
        m_report.WriteOutText(sout);
        return;
    }
    // The handler may change size, scale and border, so everything below must read imageFormat
    // after this call.
    TEkImageFormat imageFormat(quint16(image.width()), quint16(image.height()));
    if (m_report.OnImageFormat)
        m_report.OnImageFormat(formatIndex, imageFormat);
    const QList<TEkColor> &palette = m_report.defaultColors();
    const TEkImageBorder border = imageFormat.Border();
    // A colour index past the end of the palette falls back to the first colour.
    const quint16 colorIndex = border.ColorIndex > palette.size() - 1 ? 0 : border.ColorIndex;

    const bool wmf = m_report.hasOption(eoGraphicsWmfCompatible);
    QString header = QStringLiteral("{\\pict\\picscalex%1\\picscaley%2\\piccropl0\\piccropr0\\piccropt0\\piccropb0")
                         .arg(wmf ? 100 : imageFormat.ScaleX()).arg(wmf ? 100 : imageFormat.ScaleY());
    if (wmf)
        header += QStringLiteral("\\picw%1\\pich%2\\wmetafile8")
                      .arg(std::lround(imageFormat.SizeX() * 26.4596930676)).arg(std::lround(imageFormat.SizeY() * 26.4596930676));
    else
        header += QStringLiteral("\\picw%1\\pich%2\\emfblip")
                      .arg(std::lround(imageFormat.SizeXmm() * 56.69)).arg(std::lround(imageFormat.SizeYmm() * 56.69));
    if (border.BrType != ekbrNone) {
        const TEkColor &color = palette.at(colorIndex);
        // \brdrcf counts in the document's colour table, not in the default palette, so the colour
        // is registered there and the returned index is used.
        const int documentIndex = m_report.colors().UseColor(
            QStringLiteral("\\red%1\\green%2\\blue%3;").arg(color.r).arg(color.g).arg(color.b));
        header += QLatin1String(borderWords[border.BrType])
            + QStringLiteral("\\brdrw%1\\brdrcf%2").arg(imageFormat.BorderTwips()).arg(documentIndex);
    }
    // At least one pixel each way is kept, since scaling to a zero size would give a null image.
    const QImage scaled = image.scaled(std::max<int>(imageFormat.SizeX(), 1), std::max<int>(imageFormat.SizeY(), 1));
    const QByteArray data = wmf ? EkMetafile::windows(scaled)
                                : EkMetafile::enhanced(scaled, int(std::lround(imageFormat.SizeXmm() * 100)),
                                                       int(std::lround(imageFormat.SizeYmm() * 100)));
    m_report.WriteOutText(header);
    if (m_report.hasOption(eoGraphicsBinary)) {
        // \bin needs the exact byte count, and the single blank after it ends the control word;
        // the data then follows raw.
        m_report.WriteOutText(QStringLiteral("\\bin%1 ").arg(data.size()));
        m_report.writeOutBytes(data.constData(), data.size());
    } else {
        m_report.WriteOutText(QStringLiteral(" "));
        const QByteArray hex = data.toHex().toUpper();
        m_report.writeOutBytes(hex.constData(), hex.size());
    }
    // The brace closes the \pict group opened in the header, so sout takes effect outside the
    // picture.
    m_report.WriteOutText(QStringLiteral("\r}") + sout);
}

void EkValueWriter::writeRtf(const QByteArray &rtf, const QString &sout)
{
    // The inserted RTF goes straight to the output stream as bytes in the report's code page,
    // without txt2rtf, so its control words stay active.
    EkRtfStream::insert(m_report, *m_report.output(), rtf, !m_report.hasOption(eoKeepFrtfPar));
    m_report.WriteOutText(sout);
}
