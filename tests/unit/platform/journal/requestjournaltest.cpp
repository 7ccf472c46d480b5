// SPDX-License-Identifier: MIT
#include "requestjournal.h"
#include "configured.h"
#include "documentdouble.h"
#include "documentwatcher.h"
#include "logcapture.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

using State = JournalledRequest::State;

const QUrl registration(u"https://registry.example/fhir/MedicationDispense/$register?x=1"_s);

class RequestJournalTest : public ::testing::Test
{
protected:
    RequestJournalTest()
    {
        m_config.set(u"Register:data"_s, folder.path());
        m_config.set(u"RestClient:journal"_s, u"*/MedicationDispense/*"_s);
        restart();
    }
    ~RequestJournalTest() override { DocumentWatcher::setCurrentDocument({}); }

    /// Reads the journal again, as the next start of the register does.
    void restart()
    {
        journal.reset();
        journal = std::make_unique<RequestJournal>();
    }
    void setPatterns(const QString& patterns)
    {
        m_config.set(u"RestClient:journal"_s, patterns);
        restart();
    }
    qint64 begin(const QByteArray& body = "{}")
    {
        const Expected<qint64> id = journal->begin(u"POST"_s, registration, body);
        return id ? *id : 0;
    }
    static void openDocument(const QString& name)
    {
        const auto document = QSharedPointer<DocumentDouble>::create();
        document->name = name;
        DocumentWatcher::setCurrentDocument(document);
    }
    QString path() const { return folder.filePath(u"requests.journal"_s); }
    QByteArray content() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QList<qint64> ids() const
    {
        QList<qint64> result;
        for (const JournalledRequest& request : journal->requests()) {
            result.append(request.id);
        }
        return result;
    }

    QTemporaryDir folder;
    Configured m_config;
    std::unique_ptr<RequestJournal> journal;
};

} // namespace

TEST_F(RequestJournalTest, pathFitsAPattern_isCovered)
{
    EXPECT_TRUE(journal->covers(registration));
    EXPECT_TRUE(journal->covers(QUrl(u"http://127.0.0.1:8080/a/b/MedicationDispense/17/$set-as-error"_s)));
    EXPECT_FALSE(journal->covers(QUrl(u"https://registry.example/token"_s)));
    EXPECT_FALSE(journal->covers(QUrl(u"https://registry.example/x?y=/MedicationDispense/"_s))) << "a query is no path";
    EXPECT_FALSE(journal->covers(QUrl()));
}

TEST_F(RequestJournalTest, noPattern_coversNothing)
{
    setPatterns({});
    EXPECT_FALSE(journal->covers(registration));
    setPatterns(u" , ,"_s);
    EXPECT_FALSE(journal->covers(registration));
}

TEST_F(RequestJournalTest, severalPatterns_eachCounts)
{
    setPatterns(u"/exact, */Claim/* ,/?lpha"_s);
    EXPECT_TRUE(journal->covers(QUrl(u"https://registry.example/exact"_s)));
    EXPECT_TRUE(journal->covers(QUrl(u"https://registry.example/fhir/Claim/1"_s)));
    EXPECT_TRUE(journal->covers(QUrl(u"https://registry.example/Alpha"_s)));
    EXPECT_FALSE(journal->covers(QUrl(u"https://registry.example/exact/more"_s)));
}

TEST_F(RequestJournalTest, begun_isKeptWithAllThatWasSent)
{
    openDocument(u"17"_s);
    const QByteArray body("{\"doses\": \"тридцать\"}\n\0\xff", 33);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const qint64 id = begin(body);
    ASSERT_GT(id, 0);
    restart();
    ASSERT_EQ(ids(), QList<qint64>{id});
    const JournalledRequest request = journal->requests().first();
    EXPECT_GE(request.sent.msecsTo(QDateTime::currentDateTimeUtc()), 0);
    EXPECT_LE(before.secsTo(request.sent), 60);
    EXPECT_EQ(request.sent.timeSpec(), Qt::UTC);
    EXPECT_EQ(request.document, "17");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, registration);
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.state, State::Unanswered);
    EXPECT_EQ(request.status, 0);
}

TEST_F(RequestJournalTest, urlWithUserName_isKeptWithoutIt)
{
    ASSERT_TRUE(journal->begin(u"POST"_s, QUrl(u"https://till:secret@registry.example/MedicationDispense/1"_s), {}));
    EXPECT_FALSE(content().contains("secret"));
    EXPECT_FALSE(content().contains("till"));
}

TEST_F(RequestJournalTest, answered_isKept)
{
    const QByteArray answer("{\"id\": \"\xff\0\"}", 12);
    journal->end(begin(), State::Answered, 201, answer);
    journal->end(begin(), State::Answered, 500);
    restart();
    ASSERT_EQ(journal->requests().size(), 2);
    EXPECT_EQ(journal->requests().at(0).state, State::Answered);
    EXPECT_EQ(journal->requests().at(0).status, 201);
    EXPECT_EQ(journal->requests().at(0).answer, answer);
    EXPECT_EQ(journal->requests().at(1).status, 500);
    EXPECT_EQ(journal->requests().at(1).answer, "");
}

TEST_F(RequestJournalTest, notSentAndUnanswered_areKeptApart)
{
    openDocument(u"17"_s);
    journal->end(begin(), State::NotSent);
    journal->end(begin(), State::Unanswered);
    restart();
    ASSERT_EQ(journal->requests().size(), 2);
    EXPECT_EQ(journal->requests().at(0).state, State::NotSent);
    EXPECT_EQ(journal->requests().at(1).state, State::Unanswered);
}

TEST_F(RequestJournalTest, answerOfMoreThanAMegabyte_isKeptByItsStatus)
{
    journal->end(begin(), State::Answered, 200, QByteArray(1024 * 1024 + 1, 'x'));
    restart();
    EXPECT_EQ(journal->requests().first().state, State::Answered);
    EXPECT_EQ(journal->requests().first().status, 200);
    EXPECT_EQ(journal->requests().first().answer, "");
    EXPECT_LT(content().size(), 1000);
}

TEST_F(RequestJournalTest, settled_isForgotten)
{
    const qint64 first = begin();
    const qint64 second = begin();
    journal->settle(first);
    EXPECT_EQ(ids(), QList<qint64>{second});
    restart();
    EXPECT_EQ(ids(), QList<qint64>{second});
    EXPECT_GT(begin(), second);
}

TEST_F(RequestJournalTest, unknownRequest_changesNothing)
{
    const qint64 id = begin();
    const QByteArray before = content();
    journal->settle(id + 1);
    journal->settle(-1);
    journal->end(id + 1, State::Answered, 200, "{}");
    EXPECT_EQ(content(), before);
    EXPECT_EQ(ids(), QList<qint64>{id});
}

TEST_F(RequestJournalTest, ofADocument_areThoseOfThatDocument)
{
    openDocument(u"1"_s);
    const qint64 first = begin();
    openDocument(u"2"_s);
    const qint64 second = begin();
    DocumentWatcher::setCurrentDocument({});
    const qint64 ofNone = begin();
    ASSERT_EQ(journal->requestsOf(u"1"_s).size(), 1);
    EXPECT_EQ(journal->requestsOf(u"1"_s).first().id, first);
    EXPECT_EQ(journal->requestsOf(u"2"_s).first().id, second);
    EXPECT_EQ(journal->requestsOf({}).first().id, ofNone);
}

TEST_F(RequestJournalTest, documentFinished_onlyWhatIsUndecidedStays)
{
    openDocument(u"1"_s);
    journal->end(begin(), State::Answered, 201, "{}");
    journal->end(begin(), State::NotSent);
    const qint64 undecided = begin();
    openDocument(u"2"_s);
    const qint64 ofAnother = begin();
    journal->end(ofAnother, State::Answered, 201, "{}");
    journal->finishDocument(u"1"_s);
    EXPECT_EQ(ids(), (QList<qint64>{undecided, ofAnother}));
    restart();
    EXPECT_EQ(ids(), (QList<qint64>{undecided, ofAnother}));
}

TEST_F(RequestJournalTest, file_isItsOwnersAlone)
{
    begin();
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(path()) & others, 0);
    journal->settle(1);
    restart();
    EXPECT_EQ(QFile::permissions(path()) & others, 0);
}

TEST_F(RequestJournalTest, cutOffAnywhere_theRequestsBeforeAreReadAndItGoesOn)
{
    const qint64 first = begin();
    const qsizetype end = content().size();
    openDocument(u"17"_s);
    begin();
    journal->end(first + 1, State::Answered, 201, "{}");
    const QByteArray whole = content();
    for (qsizetype size = end; size < whole.size(); ++size) {
        journal.reset();
        writeFile(whole.first(size));
        restart();
        ASSERT_GE(ids().size(), 1) << size;
        ASSERT_EQ(ids().first(), first) << size;
        ASSERT_LE(ids().size(), 2) << size;
        const qint64 next = begin();
        ASSERT_GT(next, ids().first()) << size;
        restart();
        ASSERT_EQ(ids().last(), next) << size;
        ASSERT_FALSE(journal->wasDamaged()) << size;
    }
}

TEST_F(RequestJournalTest, damagedLines_arePassedOver)
{
    begin();
    begin();
    QList<QByteArray> lines = content().split('\n');
    journal.reset();
    writeFile(lines.at(0) + "\n\xff\xfe no line\n[]\n{}\n{\"id\": \"x\"}\n{\"id\": -4, \"method\": \"POST\"}\n" +
              "{\"id\": 9, \"status\": 200}\n{\"id\": 1, \"status\": \"200\"}\n{\"id\": 1, \"method\": \"PUT\"}\n" +
              lines.at(1) + '\n');
    const LogCapture log;
    restart();
    EXPECT_EQ(ids(), (QList<qint64>{1, 2}));
    EXPECT_EQ(journal->requests().first().method, "POST");
    EXPECT_EQ(journal->requests().first().state, State::Unanswered);
    EXPECT_TRUE(log.text().contains(u"a damaged line is passed over"_s));
    EXPECT_TRUE(journal->wasDamaged());
}

TEST_F(RequestJournalTest, fileThatIsNone_isSetAsideAndTheJournalGoesOn)
{
    journal.reset();
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"requests.journal"_s));
    restart();
    EXPECT_EQ(begin(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList({u"requests.journal.damaged-*"_s}).size(), 1);
    EXPECT_TRUE(journal->wasDamaged());
    restart();
    EXPECT_FALSE(journal->wasDamaged()) << "the new one is sound";
}

TEST_F(RequestJournalTest, folderMissing_theRequestMustNotGoOut)
{
    m_config.set(u"Register:data"_s, u"/nonexistent"_s);
    restart();
    const Expected<qint64> begun = journal->begin(u"POST"_s, registration, "{}");
    ASSERT_FALSE(begun);
    EXPECT_TRUE(begun.failure().text.ui().startsWith(u"Запрос не отправлен"_s))
        << begun.failure().text.ui().toStdString();
    EXPECT_TRUE(begun.failure().detail.contains(u"/nonexistent"_s)) << begun.failure().detail.toStdString();
    EXPECT_EQ(ids(), QList<qint64>());
}

TEST_F(RequestJournalTest, folderNotConfigured_theRequestMustNotGoOut)
{
    m_config.set(u"Register:data"_s, {});
    restart();
    EXPECT_FALSE(journal->begin(u"POST"_s, registration, "{}"));
    EXPECT_FALSE(QFile::exists(u"requests.journal"_s));
}

TEST_F(RequestJournalTest, diskFull_theRequestMustNotGoOutAndTheFileStaysWhole)
{
    const qint64 first = begin();
    const QByteArray before = content();
    {
        const SmallDisk disk(rlim_t(before.size() + 20));
        EXPECT_EQ(begin(), 0);
    }
    EXPECT_EQ(content(), before);
    EXPECT_GT(begin(), first);
    restart();
    EXPECT_EQ(ids().size(), 2);
}

TEST_F(RequestJournalTest, manySettled_theFileStaysSmall)
{
    const qint64 kept = begin();
    for (int round = 0; round < 300; ++round) {
        journal->settle(begin(QByteArray(10 * 1024, 'x')));
    }
    EXPECT_LT(content().size(), 1200 * 1024);
    restart();
    EXPECT_EQ(ids(), QList<qint64>{kept});
    EXPECT_LT(content().size(), 1000);
}

TEST_F(RequestJournalTest, documentFinishedInALaterRun_whatTheFormerRunLeftStays)
{
    openDocument(u"1"_s);
    const qint64 former = begin();
    journal->end(former, State::Answered, 201, "{}");
    restart();
    journal->end(begin(), State::Answered, 201, "{}");
    journal->finishDocument(u"1"_s);
    EXPECT_EQ(ids(), QList<qint64>{former}) << "its answer may not have reached the document";
}

TEST_F(RequestJournalTest, notSentWithoutADocument_isForgotten)
{
    journal->end(begin(), State::NotSent);
    EXPECT_EQ(ids(), QList<qint64>());
    restart();
    EXPECT_EQ(ids(), QList<qint64>());
}

TEST_F(RequestJournalTest, moreThanItsBound_theOldestDecidedOneIsDropped)
{
    journal.reset();
    QByteArray lines;
    for (int id = 1; id <= 10000; ++id) {
        lines += "{\"id\": " + QByteArray::number(id) + ", \"method\": \"POST\"}\n";
    }
    writeFile(lines + "{\"id\": 7, \"status\": 200}\n");
    restart();
    ASSERT_EQ(journal->requests().size(), 10000);
    EXPECT_EQ(begin(), 10001);
    EXPECT_EQ(journal->requests().size(), 10000);
    EXPECT_FALSE(ids().contains(7));
    EXPECT_EQ(begin(), 10002);
    EXPECT_FALSE(ids().contains(1)) << "none is decided";
    EXPECT_EQ(journal->requests().size(), 10000);
}

TEST_F(RequestJournalTest, hugeBodies_theFileStaysReadable)
{
    for (int request = 0; request < 20; ++request) {
        ASSERT_GT(begin(QByteArray(1024 * 1024, 'x')), 0);
    }
    EXPECT_EQ(journal->requests().size(), 16);
    restart();
    EXPECT_EQ(journal->requests().size(), 16);
}
