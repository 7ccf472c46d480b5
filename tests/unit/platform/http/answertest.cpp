// SPDX-License-Identifier: MIT
#include "clientandserver.h"

#include "logcapture.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

using End = Reaction::End;

namespace
{

constexpr int largestAnswer = 64 * 1024 * 1024;
constexpr int codeConnectionLost = 9;
constexpr int codeAnswerTooLarge = 10;
constexpr int codeAnswerNotUnderstood = 11;

QByteArray arrayOfSize(qsizetype bytes)
{
    return '[' + QByteArray(bytes - 2, ' ') + ']';
}

QByteArray littleEndian(quint32 number)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += char(number >> shift);
    }
    return bytes;
}

quint32 crc32(const QByteArray& bytes)
{
    quint32 sum = 0xFFFFFFFF;
    for (const char byte : bytes) {
        sum ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            sum = (sum >> 1) ^ (sum & 1 ? 0xEDB88320 : 0);
        }
    }
    return ~sum;
}

/// RFC 1950. qCompress() puts the length in front.
QByteArray deflated(const QByteArray& bytes)
{
    return qCompress(bytes, 9).mid(4);
}

/// RFC 1952, around the raw data of deflated(): without its head of two bytes and its checksum of four.
QByteArray zipped(const QByteArray& bytes)
{
    const QByteArray stream = deflated(bytes);
    return QByteArray("\x1f\x8b\x08\0\0\0\0\0\0\xff", 10) + stream.mid(2, stream.size() - 6) +
           littleEndian(crc32(bytes)) + littleEndian(quint32(bytes.size()));
}

} // namespace

TEST(RestClientAnswer, jsonObject_isTheAnswer)
{
    ClientAndServer both;
    both.server.react({Reaction::json(200, R"({"имя": "значение"})")});
    both.get();
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_EQ(both.client.answer().object().value(u"имя"_s).toString(), u"значение"_s);
}

TEST(RestClientAnswer, beforeAnyRequest_noErrorAndNullAnswer)
{
    const RestClient client;
    EXPECT_THAT(client, Succeeded());
    EXPECT_TRUE(client.answer().isNull());
}

TEST(RestClientAnswer, anyStatusOf2xx_isSuccess)
{
    for (const int status : {200, 201, 202, 226, 299}) {
        ClientAndServer both;
        both.server.react({Reaction::json(status, "[1]")});
        both.post("{}");
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_EQ(both.client.answer().array().size(), 1);
    }
}

TEST(RestClientAnswer, noContent_isSuccessWithNullAnswer)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("HTTP/1.1 204 No Content\r\n\r\n", End::KeepOpen)});
    both.post("{}");
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, notJson_isSuccessWithNullAnswer)
{
    for (const QByteArray body : {"", "<html>Welcome</html>", "{\"half\": ", "true", "\xff\xfe\x00"}) {
        ClientAndServer both;
        both.server.react({Reaction::json(200, body)});
        both.get();
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_TRUE(both.client.answer().isNull()) << body.toStdString();
    }
}

struct StatusCase {
    int status;
    const char* getText;
    const char* postText;
};

class FailedStatus : public testing::TestWithParam<StatusCase>
{
};

TEST_P(FailedStatus, errorCodeIsTheStatusAndJsonBodyStillTheAnswer)
{
    const auto& [status, getText, postText] = GetParam();
    ClientAndServer both;
    const Reaction refusal = Reaction::json(status, R"({"issue": [{"severity": "error"}]})");
    both.server.react({refusal, refusal});

    both.get();
    EXPECT_THAT(both.client, FailedWith(status, getText));
    EXPECT_TRUE(both.client.answer().object().contains(u"issue"_s));
    EXPECT_TRUE(both.client.errorText().ui().contains(QString::number(status)));
    EXPECT_TRUE(both.client.errorText().ui().contains(u"127.0.0.1"_s));

    both.post("{}");
    EXPECT_THAT(both.client, FailedWith(status, postText));
    EXPECT_TRUE(both.client.answer().object().contains(u"issue"_s));
    EXPECT_EQ(both.server.requests().size(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Status, FailedStatus,
    testing::Values(StatusCase{300, "restClientStatusRedirect", "restClientStatusRedirect"},
                    StatusCase{302, "restClientStatusRedirect", "restClientStatusRedirect"},
                    StatusCase{400, "restClientStatusRejected", "restClientStatusRejected"},
                    StatusCase{401, "restClientStatusUnauthorized", "restClientStatusUnauthorized"},
                    StatusCase{403, "restClientStatusForbidden", "restClientStatusForbidden"},
                    StatusCase{404, "restClientStatusNotFound", "restClientStatusNotFound"},
                    StatusCase{405, "restClientStatusRejected", "restClientStatusRejected"},
                    StatusCase{408, "restClientStatusTimeout", "restClientStatusTimeout"},
                    StatusCase{417, "restClientStatusRejected", "restClientStatusRejected"},
                    StatusCase{422, "restClientStatusRejected", "restClientStatusRejected"},
                    StatusCase{429, "restClientStatusTooManyRequests", "restClientStatusTooManyRequests"},
                    StatusCase{499, "restClientStatusRejected", "restClientStatusRejected"},
                    StatusCase{500, "restClientStatusServerError", "restClientStatusServerErrorUncertain"},
                    StatusCase{501, "restClientStatusServerError", "restClientStatusServerError"},
                    StatusCase{502, "restClientStatusServerError", "restClientStatusGatewayUncertain"},
                    StatusCase{503, "restClientStatusUnavailable", "restClientStatusUnavailable"},
                    StatusCase{504, "restClientStatusServerError", "restClientStatusGatewayUncertain"},
                    StatusCase{505, "restClientStatusServerError", "restClientStatusServerError"},
                    StatusCase{599, "restClientStatusServerError", "restClientStatusServerError"}),
    [](const testing::TestParamInfo<StatusCase>& instance) {
        return "Status" + std::to_string(instance.param.status);
    });

TEST(RestClientAnswer, failedStatusWithHtmlOrNothing_answerIsNull)
{
    for (const QByteArray body : {"<html>Bad gateway</html>", ""}) {
        ClientAndServer both;
        both.server.react({Reaction::json(500, body)});
        both.get();
        EXPECT_THAT(both.client, FailedWith(500, "restClientStatusServerError"));
        EXPECT_TRUE(both.client.answer().isNull());
    }
}

TEST(RestClientAnswer, halfAnswer_isErrorWithNullAnswer)
{
    for (const End end : {End::Close, End::Reset}) {
        for (const Scheme scheme : {Scheme::Http, Scheme::Https}) {
            ClientAndServer both(scheme);
            both.server.react({Reaction::halfAnswer(200, "[1, 2]", end)});
            both.get();
            EXPECT_THAT(both.client, FailedWith(codeConnectionLost, "restClientConnectionLost"));
            EXPECT_TRUE(both.client.answer().isNull());
        }
    }
}

TEST(RestClientAnswer, chunkedAnswerWithoutItsEnd_isError)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n[1]\r\n", End::Close)});
    both.get();
    EXPECT_THAT(both.client, FailedWith(codeConnectionLost, "restClientConnectionLost"));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, chunkedAnswer_isPutTogether)
{
    ClientAndServer both;
    both.server.react({Reaction::raw(
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n[1,\r\n2\r\n2]\r\n0\r\n\r\n", End::KeepOpen)});
    both.get();
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_EQ(both.client.answer().array().size(), 2);
}

TEST(RestClientAnswer, answerWithoutLengthEndsEarly_isNull)
{
    for (const Scheme scheme : {Scheme::Http, Scheme::Https}) {
        ClientAndServer both(scheme);
        both.server.react({Reaction::raw("HTTP/1.1 200 OK\r\n\r\n[1, 2", End::Cut)});
        both.get();
        EXPECT_TRUE(both.client.answer().isNull());
    }
}

TEST(RestClientAnswer, answerWithoutLength_isTakenWhole)
{
    for (const Scheme scheme : {Scheme::Http, Scheme::Https}) {
        ClientAndServer both(scheme);
        const Reaction answer = Reaction::raw("HTTP/1.1 200 OK\r\n\r\n[1, 2]", End::Close);
        both.server.react({answer, answer});
        both.get();
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_EQ(both.client.answer().array().size(), 2);
        both.post("{}");
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_EQ(both.client.answer().array().size(), 2);
    }
}

TEST(RestClientAnswer, postsAnswerWithoutLengthIsNoJson_mayBeCarriedOut)
{
    for (const Scheme scheme : {Scheme::Http, Scheme::Https}) {
        for (const End end : {End::Close, End::Cut, End::Reset}) {
            for (const QByteArray body : {"", "[1, 2", R"({"resourceType": "Bundle", "entry": [{}])", "<html>"}) {
                ClientAndServer both(scheme);
                both.server.react({Reaction::raw("HTTP/1.1 201 Created\r\n\r\n" + body, end)});
                both.post("{}");
                EXPECT_THAT(both.client, FailedWith(codeConnectionLost, "restClientConnectionLostUncertain"))
                    << nameOf(scheme) << int(end) << body.toStdString();
                EXPECT_TRUE(both.client.errorText().ui().contains(u"Запрос мог быть выполнен"_s));
                EXPECT_TRUE(both.client.answer().isNull());
                EXPECT_EQ(both.server.requests().size(), 1);
            }
        }
    }
}

TEST(RestClientAnswer, postsAnswerIsNoJsonButItsEndWasTold_isSuccessWithNullAnswer)
{
    for (const QByteArray bytes :
         {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n[1,",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n3\r\n[1,\r\n0\r\n\r\n",
          "HTTP/1.1 204 No Content\r\n\r\n"}) {
        ClientAndServer both;
        both.server.react({Reaction::raw(bytes, End::Close)});
        both.post("{}");
        EXPECT_THAT(both.client, Succeeded()) << bytes.toStdString();
        EXPECT_TRUE(both.client.answer().isNull());
    }
}

TEST(RestClientAnswer, failedStatusWithoutLength_isReportedByTheStatus)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("HTTP/1.1 500 Trouble\r\n\r\n<html>", End::Close)});
    both.post("{}");
    EXPECT_THAT(both.client, FailedWith(500, "restClientStatusServerErrorUncertain"));
}

TEST(RestClientAnswer, notModified_isErrorWithNullAnswer)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("HTTP/1.1 304 Not Modified\r\n\r\n", End::KeepOpen)});
    both.get();
    EXPECT_THAT(both.client, FailedWith(304, "restClientStatusRedirect"));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, halfOfFailedAnswer_codeIsTheStatusAndAnswerNull)
{
    ClientAndServer both;
    both.server.react({Reaction::halfAnswer(500, "{}", End::Close)});
    both.post("{}");
    EXPECT_THAT(both.client, FailedWith(500, "restClientConnectionLostUncertain"));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, notHttp_isNotUnderstood)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("220 mail.example ready\r\n", End::Close)});
    both.get();
    EXPECT_THAT(both.client, FailedWith(codeAnswerNotUnderstood, "restClientAnswerNotUnderstood"));
}

TEST(RestClientAnswer, afterFailure_nextSuccessClearsErrorAndAnswer)
{
    ClientAndServer both;
    both.server.react({Reaction::json(500, "[1]"), Reaction::json(200, "")});
    both.get();
    ASSERT_EQ(both.client.errorCode(), 500);
    both.get();
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, compressedAnswer_isAskedForAndUnpacked)
{
    const QByteArray content = R"({"имя": "значение"})";
    for (const auto& [encoding, body] : {std::pair("gzip", zipped(content)), std::pair("deflate", deflated(content))}) {
        ClientAndServer both;
        const Reaction answer = Reaction::json(200, body, {QByteArray("Content-Encoding: ") + encoding});
        both.server.react({answer, answer});
        both.get();
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_EQ(both.client.answer().object().value(u"имя"_s).toString(), u"значение"_s) << encoding;
        both.post("{}");
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_EQ(both.client.answer().object().value(u"имя"_s).toString(), u"значение"_s) << encoding;
        for (const ReceivedRequest& request : both.server.requests()) {
            EXPECT_TRUE(request.header("Accept-Encoding").contains(encoding)) << encoding;
        }
    }
}

TEST(RestClientAnswer, compressedErrorAnswer_isUnpackedToo)
{
    ClientAndServer both;
    both.server.react({Reaction::json(422, zipped(R"({"issue": []})"), {"Content-Encoding: gzip"})});
    both.post("{}");
    EXPECT_THAT(both.client, FailedWith(422, "restClientStatusRejected"));
    EXPECT_TRUE(both.client.answer().object().contains(u"issue"_s));
}

TEST(RestClientAnswer, compressedAnswerGrowsTooLarge_isRefusedBeforeItIsWhole)
{
    ClientAndServer both;
    const QByteArray bomb = zipped(arrayOfSize(largestAnswer));
    ASSERT_LT(bomb.size(), 100'000);
    both.server.react({Reaction::json(200, bomb, {"Content-Encoding: gzip"})});
    both.get();
    EXPECT_THAT(both.client, FailedWith(codeAnswerTooLarge, "restClientAnswerTooLarge"));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, answerThatCannotBeUnpacked_isNotUnderstood)
{
    for (const auto& [encoding, body] :
         {std::pair("gzip", QByteArray("{\"plain\": 1}")), std::pair("unheard-of", QByteArray("{}"))}) {
        ClientAndServer both;
        both.server.react({Reaction::json(200, body, {QByteArray("Content-Encoding: ") + encoding})});
        both.post("{}");
        EXPECT_THAT(both.client, FailedWith(codeAnswerNotUnderstood, "restClientAnswerNotUnderstoodUncertain"))
            << encoding;
        EXPECT_TRUE(both.client.answer().isNull());
    }
}

TEST(RestClientAnswer, largestAllowedAnswer_isTaken)
{
    ClientAndServer both;
    const Reaction headersOnly = Reaction::json(200, arrayOfSize(2));
    const qsizetype headers = headersOnly.bytes.size() - 2 + 7; // the length is seven digits longer
    const Reaction largest = Reaction::json(200, arrayOfSize(largestAnswer - headers));
    ASSERT_EQ(largest.bytes.size(), largestAnswer);
    both.server.react({largest});
    both.get();
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_TRUE(both.client.answer().isArray());
}

TEST(RestClientAnswer, announcedAsTooLarge_isRefusedBeforeItComes)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("HTTP/1.1 200 OK\r\nContent-Length: 67108865\r\n\r\n[", End::KeepOpen)});
    both.get();
    EXPECT_THAT(both.client, FailedWith(codeAnswerTooLarge, "restClientAnswerTooLarge"));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, growsTooLargeUnannounced_isRefused)
{
    ClientAndServer both;
    both.server.react({Reaction::raw("HTTP/1.1 200 OK\r\n\r\n" + arrayOfSize(largestAnswer), End::Close)});
    both.post("{}");
    EXPECT_THAT(both.client, FailedWith(codeAnswerTooLarge, "restClientAnswerTooLargeUncertain"));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, headersGrowTooLarge_isRefused)
{
    ClientAndServer both;
    const QByteArray line = "X-Filler: " + QByteArray(60'000, 'x') + "\r\n";
    both.server.react({Reaction::raw("HTTP/1.1 200 OK\r\n" + line.repeated(1200) + "\r\n{}", End::Close)});
    both.get();
    // The transport has a smaller limit of its own in some versions.
    EXPECT_THAT(both.client.errorCode(), testing::AnyOf(codeAnswerTooLarge, codeConnectionLost));
    EXPECT_TRUE(both.client.answer().isNull());
}

TEST(RestClientAnswer, failure_isLoggedWithoutAnythingOfRequestOrAnswer)
{
    ClientAndServer both;
    both.server.react({Reaction::json(500, R"({"patient": "answered-name"})"), Reaction::closeBeforeAnswer(),
                       Reaction::redirect(302, "http://located-user:located-secret@127.0.0.1/located-path")});
    const QHash<QString, QString> headers = {{u"Authorization"_s, u"Bearer sent-token"_s}};
    const LogCapture log;
    both.client.get(both.server.url(u"/sent-path?sent=query"_s), QJsonDocument(), headers);
    both.client.post(both.server.url(u"/sent-path?sent=query"_s), "sent-body", headers);
    both.client.get(both.server.url(u"/sent-path?sent=query"_s), QJsonDocument(), headers);
    both.client.get(QUrl(u"http://sent-user:sent-password@127.0.0.1/"_s), QJsonDocument(), headers);

    EXPECT_EQ(log.lines().filter(u"restclient"_s).size(), 4) << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(both.server.url().toString(QUrl::RemovePath)));
    EXPECT_FALSE(log.text().contains(u"sent-"_s)) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(u"sent="_s)) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(u"located-"_s)) << log.text().toStdString();
    EXPECT_FALSE(log.text().contains(u"answered-"_s)) << log.text().toStdString();
}

TEST(RestClientAnswer, failure_isLoggedAsItsStatusOrAsTheTransportsReason)
{
    ClientAndServer both;
    both.server.react({Reaction::json(401, "{}"), Reaction::halfAnswer(500, "{}", End::Close),
                       Reaction::raw("HTTP/1.1 200 OK\r\n\r\n", End::Close)});
    const LogCapture log;
    both.get();
    both.get();
    both.post("{}");
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 3) << log.text().toStdString();
    const QString server = both.server.url().toString(QUrl::RemovePath);
    EXPECT_EQ(lines[0], u"WARN restclient GET "_s + server + u" failed: 401"_s);
    EXPECT_TRUE(lines[1].startsWith(u"WARN restclient GET "_s + server + u" failed: 500 "_s)) << lines[1].toStdString();
    EXPECT_FALSE(lines[1].contains(u"No error"_s)) << lines[1].toStdString();
    EXPECT_EQ(lines[2],
              u"WARN restclient POST "_s + server + u" failed: 9 the connection ended before the answer was JSON"_s);
}
