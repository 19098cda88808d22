/*
 * Checks that fixing the process's time zone through TZ changes no local time, whether TZ was
 * unset or already named a zone. TZ belongs to the whole process, so the value found at the start
 * is kept and put back at the end.
 */
#include <Oxal_LocalTimeZone.h>

#include <QtTest>

#include <ctime>

namespace {

// Local offsets from UTC over winter and summer of a few years, and the name
// Qt gives the zone: what a change of the zone would show.
struct TZoneView
{
    QList<int> offsets;
    QByteArray systemZone;
    bool operator==(const TZoneView &) const = default;
};

TZoneView zoneView()
{
    TZoneView view;
    // A January and a July day in each year show both offsets of a zone with summer time.
    for (const QDate &day : {QDate(1990, 1, 15), QDate(1990, 7, 15), QDate(2026, 1, 15), QDate(2026, 7, 15)})
        view.offsets << QDateTime(day, QTime(12, 0)).offsetFromUtc();
    view.systemZone = QTimeZone::systemTimeZoneId();
    return view;
}

void setZone(const QByteArray &tz)
{
    // A null array means TZ was not set at all, which differs from an empty value; qgetenv makes
    // the same distinction, so cleanupTestCase restores either state.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    tzset();
}

} // namespace

class TestLocalTimeZone : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_started = qgetenv("TZ"); }
    void cleanupTestCase() { setZone(m_started); }

    void anUnsetZoneStaysTheMachines()
    {
        setZone({});
        const TZoneView machine = zoneView();
        Oxal_ReadLocalTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(zoneView(), machine);
    }

    void aZoneAlreadySetIsKept()
    {
        setZone("Europe/Athens");
        Oxal_ReadLocalTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Athens"));
        QCOMPARE(QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(), 2 * 3600);
        QCOMPARE(QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc(), 3 * 3600);
    }

private:
    QByteArray m_started;
};

QTEST_GUILESS_MAIN(TestLocalTimeZone)
#include "tst_LocalTimeZone.moc"
