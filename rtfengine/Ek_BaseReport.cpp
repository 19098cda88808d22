/*
 * Holds the data a report run works from and directs what the run writes. Variables sit in one
 * list and are addressed by 1-based numbers, with 0 meaning that the name is unknown. LoadTemplate
 * fetches the template bytes unless a buffer or an earlier load supplied them, and puts the
 * reading position at 1. m_output must point at a device before anything is written, and text and
 * raw bytes alike pass outputWritten before they reach it. setDataSets rebuilds the name table
 * that the dataset lookups use.
 */
#include "Ek_BaseReport.h"

#include "Ek_DataSet.h"
#include "Ek_Exceptions.h"
#include "Ek_UDF.h"
#include "Ek_ValueText.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

TEkBaseReport::TEkBaseReport()
    : m_settings(EkFormatSettings::fromLocale()), m_shared(this)
{
}

TEkBaseReport::~TEkBaseReport()
{
    // The list holds this report as a watcher, so it must drop the pointer before the report is
    // gone.
    if (m_udfList)
        m_udfList->removeWatcher(this);
}

// All CreateVar overloads end here, with the value already turned into text. A name that is taken
// raises EIOError and leaves the list unchanged.
void TEkBaseReport::appendVar(const QString &name, const QString &value, TEkDataType type)
{
    if (GetVarNumber(name) != 0)
        throw EIOError(QStringLiteral("Can't add report variable %1 - variable already exists").arg(name));
    m_vars.append(name.trimmed(), value, true, type);
}

// The text is whatever m_trueValue or m_falseValue holds at the moment of the call.
void TEkBaseReport::CreateVar(const QString &name, bool value)
{
    appendVar(name, value ? m_trueValue : m_falseValue, ekdtBoolean);
}

void TEkBaseReport::CreateVar(const QString &name, const QString &value)
{
    appendVar(name, value, ekdtString);
}

void TEkBaseReport::CreateVar(const QString &name, double value)
{
    appendVar(name, EkValueText::numberText(value, m_settings), ekdtNumber);
}

// Dates are stored in the EkValueText form and not in the locale's; DateVarTextToStr turns such a
// date into display text later.
void TEkBaseReport::CreateVar(const QString &name, const QDateTime &value, bool IgnoreTime)
{
    appendVar(name, IgnoreTime ? EkValueText::dateForm(value.date()) : EkValueText::dateTimeForm(value), ekdtDateTime);
}

// A reference kept from an earlier call is the same object, so asking for "b" also makes the
// handle obtained for "a" name "b".
TEkReportVariable &TEkBaseReport::VarByName(const QString &name)
{
    m_shared.SetVarName(name);
    return m_shared;
}

// An unknown name is ignored. Numbers obtained before a removal should be looked up again.
void TEkBaseReport::FreeVar(const QString &name)
{
    if (const int line = GetVarNumber(name))
        m_vars.remove(line - 1);
}

void TEkBaseReport::ClearVars()
{
    m_vars.clear();
    // The shared handle would otherwise go on naming a variable that has just been removed.
    m_shared.SetVarName(QString());
}

int TEkBaseReport::GetVarNumber(const QString &name) const
{
    return m_vars.indexOfName(name) + 1;
}

QString TEkBaseReport::GetVarValue(int varNumber) const
{
    return m_vars.value(varNumber - 1);
}

TEkDataType TEkBaseReport::GetVarType(int varNumber) const
{
    return m_vars.type(varNumber - 1);
}

QByteArray TEkBaseReport::VarDataTypes() const
{
    QByteArray stream;
    QDataStream out(&stream, QIODevice::WriteOnly);
    // QDataStream defaults to big-endian, so writer and reader must both set this order. Two
    // variables give 12 bytes: the count and two codes.
    out.setByteOrder(QDataStream::LittleEndian);
    out << qint32(m_vars.count());
    for (int i = 0; i < m_vars.count(); ++i)
        out << qint32(dataTypeNumber(m_vars.type(i)));
    return stream;
}

void TEkBaseReport::SetVarDataTypes(const QByteArray &stream)
{
    QDataStream in(stream);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    in >> count;
    // A stream that lists more types than there are lines types only the lines that exist.
    for (int i = 0; i < count && i < m_vars.count() && in.status() == QDataStream::Ok; ++i) {
        qint32 code = -1;
        in >> code;
        m_vars.setType(i, dataTypeOfNumber(code));
    }
}

// Passing null detaches the current list. Both checks come before any change, so a refused call
// leaves the old list attached and watched.
void TEkBaseReport::SetUDFList(TEkUDFList *list)
{
    if (list == m_udfList)
        return;
    if (m_running)
        throw EIllegalFunctionUse(QStringLiteral("Can't set UDFList while executing report"));
    if (list && TEkUDFList::Version() != Version())
        throw EIllegalFunctionUse(QStringLiteral("TEkRTF version %1 doesn't equal TEkUDFList version %2")
                                      .arg(Version()).arg(TEkUDFList::Version()));
    if (m_udfList)
        m_udfList->removeWatcher(this);
    m_udfList = list;
    if (m_udfList)
        m_udfList->addWatcher(this);
}

// Only forgets the pointer; removeWatcher is not called on a list that is being destroyed.
void TEkBaseReport::udfListDestroyed(TEkUDFList *list)
{
    if (list == m_udfList)
        m_udfList = nullptr;
}

// Setting the same name again keeps the loaded bytes, so a changed file is not reread until
// FreeTemplate is called. A new name also discards a template that came from a buffer.
void TEkBaseReport::SetInFile(const QString &fileName)
{
    if (fileName == m_inFile)
        return;
    m_inFile = fileName;
    m_template.clear();
    m_templateLoaded = false;
    m_templateFromBuffer = false;
}

void TEkBaseReport::SetTemplateBuffer(const QByteArray &buffer)
{
    if (m_running)
        throw EIOError(QStringLiteral("Can't set template while executing report"));
    m_template = buffer;
    m_templateLoaded = true;
    m_templateFromBuffer = true;
    // With the name cleared, a later SetInFile with any non-empty name counts as a change and
    // replaces the buffer.
    m_inFile.clear();
}

// The file name stays, so the next LoadTemplate reads the file again. A template set from a buffer
// has no file to fall back on and must be set anew.
void TEkBaseReport::FreeTemplate()
{
    if (!m_templateLoaded)
        return;
    m_template.clear();
    m_templateLoaded = false;
    m_templateFromBuffer = false;
    m_pos = 1;
}

void TEkBaseReport::LoadTemplate()
{
    // Set before the early return, so a template that is already loaded is also read from its
    // first byte again.
    m_pos = 1;
    if (m_templateLoaded)
        return;
    if (!QFileInfo::exists(m_inFile))
        throw EIOError(QStringLiteral("Can't read file ") + m_inFile);
    QFile file(m_inFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EIOError(QStringLiteral("Can't read report template from file: ") + m_inFile);
    const qint64 size = file.size();
    m_template = file.readAll();
    // A short read is treated as a failure, since a truncated template would otherwise be taken as
    // complete.
    if (m_template.size() != size)
        throw EIOError(QStringLiteral("Can't read report template from file: ") + m_inFile);
    m_templateLoaded = true;
}

void TEkBaseReport::WriteOutText(const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = m_codePage.encode(text);
    // The count is in encoded bytes, which can differ from the number of characters in the text.
    outputWritten(bytes.constData(), bytes.size());
    m_output->write(bytes);
}

// The offset is 0-based, unlike template positions, and the range must lie inside the array
// because it is not checked here.
void TEkBaseReport::WriteOutBytes(const QByteArray &bytes, int from, int count)
{
    if (count > 0)
        writeOutBytes(bytes.constData() + from, count);
}

void TEkBaseReport::writeOutBytes(const char *data, qint64 count)
{
    if (count <= 0)
        return;
    outputWritten(data, count);
    m_output->write(data, count);
}

void TEkBaseReport::OpenOutput()
{
    if (m_callerStream) {
        // The caller's stream must already be open. It is overwritten from the start and not
        // truncated.
        m_callerStream->seek(0);
        m_output = m_callerStream;
        return;
    }
    auto file = std::make_unique<QFile>(m_outFile);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EIOError(QStringLiteral("Can't create file ") + m_outFile);
    m_output = file.get();
    // Ownership moves only after a successful open, so a failure leaves m_output and
    // m_createdOutput as they were.
    m_createdOutput = std::move(file);
}

void TEkBaseReport::CloseOutput()
{
    // Leaves the caller's stream at its start, ready to be read.
    if (m_callerStream)
        m_callerStream->seek(0);
    // The comparison has to come before the reset, which deletes the file object and would leave
    // m_output dangling.
    if (m_createdOutput && m_output == m_createdOutput.get())
        m_output = nullptr;
    m_createdOutput.reset();
}

// Output meant for memory is also staged in memory; otherwise a temporary file is used, which Qt
// removes with its object. Writing goes there only after UseTmpOutput.
void TEkBaseReport::CreateTmpStream()
{
    if (m_callerStream && qobject_cast<QBuffer *>(m_callerStream)) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        m_tmpStream = std::move(buffer);
        return;
    }
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/ekrXXXXXX"));
    if (!file->open())
        throw EIOError(QStringLiteral("Can't create temporary file in ") + QDir::tempPath());
    m_tmpStream = std::move(file);
}

void TEkBaseReport::FreeTmpStream()
{
    if (m_output == m_tmpStream.get())
        m_output = nullptr;
    m_tmpStream.reset();
}

QString TEkBaseReport::CreateTmpFileName(const QString &prefix)
{
    QTemporaryFile file(QDir::tempPath() + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"));
    // The empty file stays on disk to reserve the name, so the caller has to delete it.
    file.setAutoRemove(false);
    if (!file.open())
        throw EIOError(QStringLiteral("Can't create temporary file in ") + QDir::tempPath());
    return file.fileName();
}

void TEkBaseReport::setDataSets(const QList<EkDataSet *> &dataSets)
{
    m_dataSets = dataSets;
    m_dataSetNames.clear();
    m_hasOneLetterName = false;
    for (int i = 0; i < dataSets.size(); ++i) {
        const QString name = dataSets.at(i)->name().toUpper();
        // Among datasets whose names differ only in case, the first one keeps the name.
        if (!m_dataSetNames.contains(name))
            m_dataSetNames.insert(name, i);
        m_hasOneLetterName = m_hasOneLetterName || name.size() == 1;
    }
}

// A real one-letter name wins over the alphabet rule. If a dataset at index 0 is called "B", then
// "b" gives 0; with no such dataset it gives 1, as the second letter. The alphabet result may lie
// beyond the list, so callers must check it.
int TEkBaseReport::GetDataSetIndex(const QString &name) const
{
    const QString wanted = name.trimmed().toUpper();
    if (wanted.isEmpty())
        return -1;
    if (m_hasOneLetterName && wanted.size() == 1 && m_dataSetNames.contains(wanted))
        return m_dataSetNames.value(wanted);
    if (wanted.size() == 1 && wanted.at(0) >= QLatin1Char('A') && wanted.at(0) <= QLatin1Char('Z'))
        return wanted.at(0).unicode() - 'A';
    return m_dataSetNames.value(wanted, -1);
}

EkDataSet *TEkBaseReport::dataSetByName(const QString &name) const
{
    const int index = GetDataSetIndex(name);
    // With two datasets, "Z" gives index 25 and therefore null.
    return index >= 0 && index < m_dataSets.size() ? m_dataSets.at(index) : nullptr;
}

bool TEkBaseReport::Letter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool TEkBaseReport::Digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Looks at digits alone: "0,00" is zero and "0.05" is not, while a text without digits, even an
// empty one, also counts as zero.
bool TEkBaseReport::ZeroOut(const QString &s)
{
    for (QChar c : s)
        if (Digit(c) && c != QLatin1Char('0'))
            return false;
    return true;
}

QString TEkBaseReport::DateVarTextToStr(const QString &text) const
{
    return m_settings.dateText(EkValueText::dateOfDateForm(text));
}
