/*
 * Checks SaveQueue. request takes a SaveJob (folder, suffix, snapshot, watch) and returns a
 * ticket. waitFor blocks until that ticket's save ends and returns nullopt or the error text, and
 * saveFinished reports the ticket, success and error. A FakeFileWriter records every path written
 * and can hold a write, delay, fail chosen calls or skip the disk, so tests can queue requests
 * while a save is in flight. One save writes nine paths, one of them the net worth file, so
 * counting net worth writes counts saves. Each snapshot carries its number in efTargetMonths, so
 * loadDataSet shows which one was written last.
 */
#include "storage/data_files.h"
#include "storage/data_set_io.h"
#include "storage/save_queue.h"
#include "storage_test_helpers.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace pno;
using pno::datafiles::DataFile;

namespace {

// A snapshot that can be told apart on disk by its number.
StorageData numbered(int n) {
    // Both efTargetMonths and the single expense row carry n.
    StorageData d;
    d.efTargetMonths = n;
    d.expItems = {{n, QStringLiteral("Essential"), QStringLiteral("Rent"),
                   QStringLiteral("save %1").arg(n), double(n), QStringLiteral("2024-01")}};
    return d;
}

// A save of the snapshot numbered n, or of `data`, with no watch for outside changes.
SaveJob job(const QString& folder, const QString& suffix, const StorageData& data) {
    return {folder, suffix, data, nullptr};
}
SaveJob job(const QString& folder, const QString& suffix, int n) {
    return job(folder, suffix, numbered(n));
}

// A writer that reaches no disk; for runs where only the queue's bookkeeping matters.
std::shared_ptr<test::FakeFileWriter> nullWriter() {
    auto writer = std::make_shared<test::FakeFileWriter>();
    writer->toDisk = false;
    return writer;
}

qint64 numberOnDisk(const QString& folder, const QString& suffix) {
    return loadDataSet(folder, suffix).efTargetMonths;
}

// One suffix is shared by most jobs; together with the folder it names the target files.
const QString kSuffix = QStringLiteral("_20240115_093045");

} // namespace

class TestSaveQueue : public QObject {
    Q_OBJECT
private slots:
    // On success, waitFor gives nullopt and the signal fires once with the ticket, true and an
    // empty error.
    void saveWritesTheSnapshotAndReportsItsTicket() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        SaveQueue queue(writer);
        QSignalSpy spy(&queue, &SaveQueue::saveFinished);

        const QString folder = dir.filePath(QStringLiteral("data"));
        const quint64 ticket = queue.request(job(folder, kSuffix, 7));
        QCOMPARE(queue.waitFor(ticket), std::nullopt);

        // Nine paths for this single save.
        QCOMPARE(writer->paths().size(), 9);
        QCOMPARE(numberOnDisk(folder, kSuffix), 7);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].value<quint64>(), ticket);
        QCOMPARE(spy[0][1].toBool(), true);
        QCOMPARE(spy[0][2].toString(), QString());
    }

    // The first save is held while 49 more requests for the same target arrive. They collapse into
    // one waiting save that holds the latest snapshot, number 50, so only two saves run: 2 × 9 =
    // 18 paths.
    void burstDuringASaveCostsOneMoreSave() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        SaveQueue queue(writer);
        QSignalSpy spy(&queue, &SaveQueue::saveFinished);
        const QString folder = dir.path();

        writer->holdNextWrite();
        QList<quint64> tickets{queue.request(job(folder, kSuffix, 1))};
        writer->waitUntilHeld();
        for (int n = 2; n <= 50; ++n)
            tickets.append(queue.request(job(folder, kSuffix, n)));
        QVERIFY(!queue.isIdle());
        writer->resume();
        queue.waitForIdle();

        QCOMPARE(writer->networthWrites().size(), 2);
        QCOMPARE(writer->paths().size(), 18);
        // The writer never saw two writes running at the same time.
        QVERIFY(!writer->overlapped());
        QCOMPARE(numberOnDisk(folder, kSuffix), 50);

        // Every request is answered once, the replaced ones with the save that replaced them.
        QCOMPARE(spy.size(), 50);
        QSet<quint64> answered;
        for (const QList<QVariant>& args : std::as_const(spy)) {
            answered.insert(args[0].value<quint64>());
            QVERIFY(args[1].toBool());
        }
        // Every ticket is reported exactly once, including those whose snapshot was replaced.
        QCOMPARE(answered, QSet<quint64>(tickets.cbegin(), tickets.cend()));
        for (quint64 t : std::as_const(tickets))
            QCOMPARE(queue.waitFor(t), std::nullopt);
        QVERIFY(queue.isIdle());
    }

    // A save that was left to settle copies its snapshot's lists, so the caller's next change
    // copies nothing; what reaches the disk is still the snapshot.
    void settledSaveLetsGoOfTheCallersLists() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        SaveQueue queue(writer);
        StorageData data = numbered(3);
        data.incItems = {{4, QStringLiteral("Salary"), QStringLiteral("Job"), QStringLiteral("pay"),
                          900.0, QStringLiteral("2024-01")}};

        writer->holdNextWrite();
        const quint64 ticket = queue.request(job(dir.path(), kSuffix, data));
        writer->waitUntilHeld();
        // Both lists are detached while the save is held, which means the queue keeps its own copy
        // and the caller's lists are unshared. The changes made next therefore never reach the
        // disk.
        const bool ownWhileSaving = data.expItems.isDetached() && data.incItems.isDetached();
        data.expItems.append(numbered(5).expItems.first());
        data.incItems.clear();
        writer->resume();
        QVERIFY(ownWhileSaving);
        QCOMPARE(queue.waitFor(ticket), std::nullopt);
        const StorageData onDisk = loadDataSet(dir.path(), kSuffix);
        QCOMPARE(onDisk.expItems, numbered(3).expItems);
        QCOMPARE(onDisk.incItems.size(), 1);
        QCOMPARE(onDisk.incItems.first().description.text(), QStringLiteral("pay"));
    }

    // A target is a folder and suffix pair. While a's first save is held, the requests wait in
    // arrival order: b 101, a 2, a-other 201, b 102, a 3. A later request for a waiting target
    // replaces that target's snapshot in place, so four net worth writes follow: a, b (102), a
    // (3), a-other (201).
    void waitingSavesForOtherTargetsAreKeptInRequestOrder() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        SaveQueue queue(writer);
        const QString a = dir.filePath(QStringLiteral("a"));
        const QString b = dir.filePath(QStringLiteral("b"));
        const QString otherSuffix = QStringLiteral("_other");

        writer->holdNextWrite();
        queue.request(job(a, kSuffix, 1));
        writer->waitUntilHeld();
        queue.request(job(b, kSuffix, 101));
        queue.request(job(a, kSuffix, 2));
        queue.request(job(a, otherSuffix, 201));
        queue.request(job(b, kSuffix, 102));
        queue.request(job(a, kSuffix, 3));
        writer->resume();
        queue.waitForIdle();

        const QStringList expected{
            datafiles::filePath(a, DataFile::networth, kSuffix),
            datafiles::filePath(b, DataFile::networth, kSuffix),
            datafiles::filePath(a, DataFile::networth, kSuffix),
            datafiles::filePath(a, DataFile::networth, otherSuffix),
        };
        QCOMPARE(writer->networthWrites(), expected);
        QCOMPARE(numberOnDisk(a, kSuffix), 3);
        QCOMPARE(numberOnDisk(b, kSuffix), 102);
        QCOMPARE(numberOnDisk(a, otherSuffix), 201);
    }

    // failCalls {2} makes the second write call fail, and the expected path shows that this call
    // is the income file. The error reads "path: message" and is both returned by waitFor and sent
    // with the signal.
    void failureIsReportedWithTheFileAndTheQueueGoesOn() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        writer->failCalls = {2};
        SaveQueue queue(writer);
        QSignalSpy spy(&queue, &SaveQueue::saveFinished);

        const quint64 failed = queue.request(job(dir.path(), kSuffix, 1));
        const std::optional<QString> error = queue.waitFor(failed);
        const QString incomePath = datafiles::filePath(dir.path(), DataFile::income, kSuffix);
        QCOMPARE(error, incomePath + QStringLiteral(": Simulated failure 2"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][1].toBool(), false);
        QCOMPARE(spy[0][2].toString(), *error);

        // The next request saves normally, so one failure does not stop the queue.
        const quint64 next = queue.request(job(dir.path(), kSuffix, 2));
        QCOMPARE(queue.waitFor(next), std::nullopt);
        QCOMPARE(numberOnDisk(dir.path(), kSuffix), 2);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[1][1].toBool(), true);
    }

    // Each write takes 10 ms and the queue is destroyed right after three requests. Its destructor
    // still completes all three saves: 3 × 9 = 27 paths, each folder holding its own number.
    void destructorFinishesWaitingSaves() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        writer->delay = std::chrono::milliseconds(10);
        const QStringList folders{dir.filePath(QStringLiteral("x")),
                                  dir.filePath(QStringLiteral("y")),
                                  dir.filePath(QStringLiteral("z"))};
        {
            SaveQueue queue(writer);
            for (int i = 0; i < folders.size(); ++i)
                queue.request(job(folders[i], kSuffix, int(i + 1)));
        }
        QCOMPARE(writer->paths().size(), 27);
        for (int i = 0; i < folders.size(); ++i)
            QCOMPARE(numberOnDisk(folders[i], kSuffix), i + 1);
    }

    // isIdle is false while a save runs or waits, and waitForIdle returns only after the waiting
    // save is done too.
    void waitForIdleCoversWaitingSaves() {
        QTemporaryDir dir;
        auto writer = std::make_shared<test::FakeFileWriter>();
        SaveQueue queue(writer);
        QVERIFY(queue.isIdle());

        writer->holdNextWrite();
        queue.request(job(dir.filePath(QStringLiteral("a")), kSuffix, 1));
        writer->waitUntilHeld();
        queue.request(job(dir.filePath(QStringLiteral("b")), kSuffix, 2));
        QVERIFY(!queue.isIdle());
        writer->resume();
        queue.waitForIdle();

        QVERIFY(queue.isIdle());
        QCOMPARE(writer->paths().size(), 18);
        QCOMPARE(numberOnDisk(dir.filePath(QStringLiteral("b")), kSuffix), 2);
    }

    // After 1000 more tickets, the first ticket's outcome has been dropped. waitFor then returns
    // an error mentioning "no longer known" instead of blocking, while the latest ticket is still
    // known.
    void outcomesOfOldTicketsAreNotKeptForever() {
        QTemporaryDir dir;
        SaveQueue queue(nullWriter());
        const quint64 first = queue.request(job(dir.path(), kSuffix, StorageData{}));
        QCOMPARE(queue.waitFor(first), std::nullopt);
        quint64 last = first;
        for (int i = 0; i < 1000; ++i)
            last = queue.request(job(dir.path(), kSuffix, StorageData{}));
        queue.waitForIdle();

        QCOMPARE(queue.waitFor(last), std::nullopt);
        const std::optional<QString> old = queue.waitFor(first);
        QVERIFY(old.has_value());
        QVERIFY2(old->contains(QStringLiteral("no longer known")), qPrintable(*old));
    }

    // Tickets never issued, 0 among them, return an error at once instead of blocking.
    void ticketsNeverIssuedDoNotBlock() {
        SaveQueue queue(nullWriter());
        QVERIFY(queue.waitFor(0).has_value());
        QVERIFY(queue.waitFor(42).has_value());
    }
};

PNO_TEST_MAIN(TestSaveQueue)

#include "tst_save_queue.moc"
