#include "Oxal_GridFilterStream.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridTableView.h"
#include "Oxal_GridTexts.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint32 filterMark = 0x4F58464C; // "OXFL"
constexpr quint16 filterVersion = 1;
constexpr quint32 largestCriteria = 16 * 1024 * 1024;

bool fail(QString *error, TOxalGridText text)
{
    if (error)
        *error = Oxal_GridText(text);
    return false;
}

QByteArray criteriaOf(const TOxalGridTableView &view)
{
    const TOxalGridFilter &filter = view.dataController().filter();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint8(filter.join()) << filter.isNegated() << filter.isActive() << filter.anyRunWildcard()
        << filter.oneCharWildcard() << quint32(filter.conditions().size());
    for (const auto &condition : filter.conditions())
        out << view.column(condition.column)->name << qint32(condition.op) << condition.values;
    return bytes;
}

bool readCriteria(const TOxalGridTableView &view, const QByteArray &bytes, TOxalGridFilter &filter, QString *error)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint8 join = 0;
    bool negated = false;
    bool active = true;
    QChar anyRun;
    QChar oneChar;
    quint32 count = 0;
    in >> join >> negated >> active >> anyRun >> oneChar >> count;
    if (in.status() != QDataStream::Ok || join > TOxalGridFilter::Or)
        return fail(error, TOxalGridText::FilterFileDamaged);
    filter.setJoin(TOxalGridFilter::Join(join));
    filter.setNegated(negated);
    filter.setActive(active);
    filter.setWildcards(anyRun, oneChar);
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        qint32 op = 0;
        QVariantList values;
        in >> name >> op >> values;
        if (in.status() != QDataStream::Ok || op < 0 || op > qint32(TOxalGridFilterOperator::NonBlanks))
            return fail(error, TOxalGridText::FilterFileDamaged);
        const TOxalGridColumn *column = view.columnByName(name);
        if (!column)
            return fail(error, TOxalGridText::FilterFileUnknownColumn);
        filter.addCondition(view.indexOfColumn(column), TOxalGridFilterOperator(op), values);
    }
    return in.atEnd() || fail(error, TOxalGridText::FilterFileDamaged);
}

} // namespace

bool Oxal_SaveGridFilter(const TOxalGridTableView &view, QIODevice &device, QString *error)
{
    const QByteArray criteria = criteriaOf(view);
    QDataStream out(&device);
    out.setVersion(QDataStream::Qt_6_0);
    out << filterMark << filterVersion << quint32(criteria.size());
    out.writeRawData(criteria.constData(), int(criteria.size()));
    out << quint16(qChecksum(criteria));
    if (out.status() != QDataStream::Ok) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}

bool Oxal_LoadGridFilter(TOxalGridTableView &view, QIODevice &device, QString *error)
{
    TOxalGridFilter &current = view.dataController().filter();
    current.clear();
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 mark = 0;
    quint16 version = 0;
    quint32 size = 0;
    in >> mark >> version >> size;
    bool loaded = false;
    if (in.status() != QDataStream::Ok || mark != filterMark || version == 0) {
        fail(error, TOxalGridText::FilterFileUnknown);
    } else if (version > filterVersion || size > largestCriteria) {
        fail(error, TOxalGridText::FilterFileDamaged);
    } else {
        QByteArray criteria(qsizetype(size), Qt::Uninitialized);
        quint16 checksum = 0;
        const bool complete = in.readRawData(criteria.data(), int(size)) == int(size);
        in >> checksum;
        TOxalGridFilter filter;
        if (!complete || in.status() != QDataStream::Ok || checksum != qChecksum(criteria))
            fail(error, TOxalGridText::FilterFileDamaged);
        else if (readCriteria(view, criteria, filter, error)) {
            current = filter;
            loaded = true;
        }
    }
    view.applyFilter();
    return loaded;
}
