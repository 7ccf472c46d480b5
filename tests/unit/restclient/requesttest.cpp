// SPDX-License-Identifier: MIT
#include "clientandserver.h"

namespace
{

constexpr int codeAddressNotUsable = 1;
constexpr int codeHeaderNotUsable = 2;

} // namespace

TEST(RestClientRequest, get_carriesHeadersAndNoBody)
{
    ClientAndServer both;
    both.get(QStringLiteral("/path"), {{QStringLiteral("Accept"), QStringLiteral("application/json")},
                                       {QStringLiteral("Authorization"), QStringLiteral("Bearer token")}});
    ASSERT_EQ(both.server.requests().size(), 1);
    const ReceivedRequest request = both.server.requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/path");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "Bearer token");
    EXPECT_EQ(request.header("Host"), "127.0.0.1:" + QByteArray::number(both.server.port()));
    EXPECT_TRUE(request.header("Content-Type").isNull());
    EXPECT_TRUE(request.header("Content-Length").isNull());
}

TEST(RestClientRequest, getWithJson_carriesItAsBody)
{
    ClientAndServer both;
    both.client.get(both.server.url(), QJsonDocument(QJsonObject{{QStringLiteral("a"), 1}}), {});
    ASSERT_EQ(both.server.requests().size(), 1);
    EXPECT_EQ(both.server.requests().first().method, "GET");
    EXPECT_EQ(both.server.requests().first().body, R"({"a":1})");
    EXPECT_EQ(both.server.requests().first().header("Content-Type"), "application/json");
}

TEST(RestClientRequest, post_carriesBodyByteForByteAndOnlyTheCallersContentType)
{
    const QByteArray body("a=\0\r\n\xff&b=%41+", 14);
    ClientAndServer both;
    both.post(body, {{QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")}});
    both.post(body);
    ASSERT_EQ(both.server.requests().size(), 2);
    const ReceivedRequest first = both.server.requests().first();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.body, body);
    EXPECT_EQ(first.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_TRUE(both.server.requests().last().header("Content-Type").isNull());
}

TEST(RestClientRequest, emptyPost_hasLengthZero)
{
    ClientAndServer both;
    both.post({});
    ASSERT_EQ(both.server.requests().size(), 1);
    EXPECT_EQ(both.server.requests().first().header("Content-Length"), "0");
}

TEST(RestClientRequest, encodedUrl_arrivesByteForByte)
{
    ClientAndServer both;
    QUrl url = both.server.url();
    url.setPath(QStringLiteral("/a/../b/./%2F%41/$by-card/Имя"), QUrl::DecodedMode);
    url.setQuery(QStringLiteral("v=1%2B1+1&v=%2541&v=a%3Bb%26c%3Dd;&v=&v=%D0%9F%D0%B5%D1%82%D1%80"));
    url.setFragment(QStringLiteral("fragment"));
    both.client.get(url, QJsonDocument(), {});
    ASSERT_EQ(both.server.requests().size(), 1);
    EXPECT_EQ(both.server.requests().first().target.toStdString(),
              "/a/../b/./%252F%2541/$by-card/%D0%98%D0%BC%D1%8F"
              "?v=1%2B1+1&v=%2541&v=a%3Bb%26c%3Dd;&v=&v=%D0%9F%D0%B5%D1%82%D1%80");
}

TEST(RestClientRequest, headerValue_goesAsUtf8AndEmptyOneStillGoes)
{
    ClientAndServer both;
    both.get(QStringLiteral("/"), {{QStringLiteral("X-Name"), QStringLiteral("Аптека №\t1")},
                                   {QStringLiteral("X-Empty"), QString()},
                                   {QStringLiteral("X-Blank"), QStringLiteral("  ")}});
    ASSERT_THAT(both.client, Succeeded());
    const ReceivedRequest request = both.server.requests().first();
    EXPECT_EQ(request.header("X-Name"), QStringLiteral("Аптека №\t1").toUtf8());
    EXPECT_TRUE(request.headers.contains("X-Empty:"));
    EXPECT_TRUE(request.headers.contains("X-Blank:"));
}

struct HeaderCase {
    const char* situation;
    QString name;
    QString value;
};

class UnusableHeader : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(UnusableHeader, isRefusedBeforeAnythingIsSent)
{
    ClientAndServer both;
    const QHash<QString, QString> headers = {{GetParam().name, GetParam().value}};
    both.get(QStringLiteral("/"), headers);
    EXPECT_THAT(both.client, FailedWith(codeHeaderNotUsable, "restClientHeaderNotUsable"));
    both.post("{}", headers);
    EXPECT_THAT(both.client, FailedWith(codeHeaderNotUsable, "restClientHeaderNotUsable"));
    EXPECT_EQ(both.server.connectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Header, UnusableHeader,
    testing::Values(HeaderCase{"LineBreakInValue", QStringLiteral("X"), QStringLiteral("a\r\nOAIS: b")},
                    HeaderCase{"ReturnInValue", QStringLiteral("X"), QStringLiteral("a\rb")},
                    HeaderCase{"NewLineInValue", QStringLiteral("X"), QStringLiteral("a\nb")},
                    HeaderCase{"NewLineAtEndOfValue", QStringLiteral("X"), QStringLiteral("a\n")},
                    HeaderCase{"NulInValue", QStringLiteral("X"), QStringLiteral("a") + QChar(0) + u'b'},
                    HeaderCase{"ControlInValue", QStringLiteral("X"), QStringLiteral("a\x1b[0m")},
                    HeaderCase{"LineBreakInName", QStringLiteral("X\r\nY"), QStringLiteral("a")},
                    HeaderCase{"NulInName", QStringLiteral("X") + QChar(0), QStringLiteral("a")},
                    HeaderCase{"ColonInName", QStringLiteral("X: a"), QStringLiteral("a")},
                    HeaderCase{"BlankInName", QStringLiteral("X Y"), QStringLiteral("a")},
                    HeaderCase{"CyrillicName", QStringLiteral("Имя"), QStringLiteral("a")},
                    HeaderCase{"EmptyName", QString(), QStringLiteral("a")},
                    HeaderCase{"ContentLength", QStringLiteral("content-length"), QStringLiteral("1")},
                    HeaderCase{"TransferEncoding", QStringLiteral("Transfer-Encoding"), QStringLiteral("chunked")},
                    HeaderCase{"Host", QStringLiteral("Host"), QStringLiteral("other.example")},
                    HeaderCase{"Connection", QStringLiteral("Connection"), QStringLiteral("upgrade")},
                    HeaderCase{"Expect", QStringLiteral("Expect"), QStringLiteral("100-continue")}),
    [](const testing::TestParamInfo<HeaderCase>& instance) { return std::string(instance.param.situation); });

TEST(RestClientRequest, urlThatCannotBeRequested_isRefused)
{
    for (const char* text : {"", "http://", "ftp://127.0.0.1/", "file:///etc/hostname", "127.0.0.1:80", "/path",
                             "http://user:secret@127.0.0.1/", "https://user@127.0.0.1/", "http://[bad/"}) {
        const Configured configuration;
        RestClient client;
        client.get(QUrl(QString::fromLatin1(text)), QJsonDocument(), {});
        EXPECT_THAT(client, FailedWith(codeAddressNotUsable, "restClientAddressNotUsable")) << text;
        client.post(QUrl(QString::fromLatin1(text)), "{}", {});
        EXPECT_THAT(client, FailedWith(codeAddressNotUsable, "restClientAddressNotUsable")) << text;
    }
}

TEST(RestClientRequest, mockedFactory_handsOutTheTestsOwnClient)
{
    const auto own = QSharedPointer<RestClient>::create();
    MockFactory<RestClient>::mocked = [own] { return own; };
    EXPECT_EQ(RestClient::create(), own);
    MockFactory<RestClient>::mocked = nullptr;
    EXPECT_NE(RestClient::create(), own);
}
