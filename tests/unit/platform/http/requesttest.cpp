// SPDX-License-Identifier: MIT
#include "clientandserver.h"
#include "logcapture.h"
#include "mocked.h"
#include "namelookup.h"

using namespace Qt::StringLiterals;

namespace
{

constexpr int codeAddressNotUsable = 1;
constexpr int codeHeaderNotUsable = 2;
constexpr int codeOptionRefused = 14;

} // namespace

TEST(RestClientRequest, get_carriesHeadersAndNoBody)
{
    ClientAndServer both;
    both.get(u"/path"_s, {{u"Accept"_s, u"application/json"_s}, {u"Authorization"_s, u"Bearer token"_s}});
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
    both.client.get(both.server.url(), QJsonDocument(QJsonObject{{u"a"_s, 1}}), {});
    ASSERT_EQ(both.server.requests().size(), 1);
    EXPECT_EQ(both.server.requests().first().method, "GET");
    EXPECT_EQ(both.server.requests().first().body, R"({"a":1})");
    EXPECT_EQ(both.server.requests().first().header("Content-Type"), "application/json");
}

TEST(RestClientRequest, post_carriesBodyByteForByteAndOnlyTheCallersContentType)
{
    const QByteArray body("a=\0\r\n\xff&b=%41+", 14);
    ClientAndServer both;
    both.post(body, {{u"Content-Type"_s, u"application/x-www-form-urlencoded"_s}});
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
    url.setPath(u"/a/../b/./%2F%41/$by-card/Имя"_s, QUrl::DecodedMode);
    url.setQuery(u"v=1%2B1+1&v=%2541&v=a%3Bb%26c%3Dd;&v=&v=%D0%9F%D0%B5%D1%82%D1%80"_s);
    url.setFragment(u"fragment"_s);
    both.client.get(url, QJsonDocument(), {});
    ASSERT_EQ(both.server.requests().size(), 1);
    EXPECT_EQ(both.server.requests().first().target.toStdString(),
              "/a/../b/./%252F%2541/$by-card/%D0%98%D0%BC%D1%8F"
              "?v=1%2B1+1&v=%2541&v=a%3Bb%26c%3Dd;&v=&v=%D0%9F%D0%B5%D1%82%D1%80");
}

TEST(RestClientRequest, headerValue_goesAsUtf8AndEmptyOneStillGoes)
{
    ClientAndServer both;
    both.get(u"/"_s, {{u"X-Name"_s, u"Аптека №\t1"_s}, {u"X-Empty"_s, QString()}, {u"X-Blank"_s, u"  "_s}});
    ASSERT_THAT(both.client, Succeeded());
    const ReceivedRequest request = both.server.requests().first();
    EXPECT_EQ(request.header("X-Name"), u"Аптека №\t1"_s.toUtf8());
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
    both.get(u"/"_s, headers);
    EXPECT_THAT(both.client, FailedWith(codeHeaderNotUsable, "restClientHeaderNotUsable"));
    both.post("{}", headers);
    EXPECT_THAT(both.client, FailedWith(codeHeaderNotUsable, "restClientHeaderNotUsable"));
    EXPECT_EQ(both.server.connectionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Header, UnusableHeader,
    testing::Values(
        HeaderCase{"LineBreakInValue", u"X"_s, u"a\r\nOAIS: b"_s}, HeaderCase{"ReturnInValue", u"X"_s, u"a\rb"_s},
        HeaderCase{"NewLineInValue", u"X"_s, u"a\nb"_s}, HeaderCase{"NewLineAtEndOfValue", u"X"_s, u"a\n"_s},
        HeaderCase{"NulInValue", u"X"_s, u"a"_s + QChar(0) + u'b'}, HeaderCase{"ControlInValue", u"X"_s, u"a\x1b[0m"_s},
        HeaderCase{"LineBreakInName", u"X\r\nY"_s, u"a"_s}, HeaderCase{"NulInName", u"X"_s + QChar(0), u"a"_s},
        HeaderCase{"ColonInName", u"X: a"_s, u"a"_s}, HeaderCase{"BlankInName", u"X Y"_s, u"a"_s},
        HeaderCase{"CyrillicName", u"Имя"_s, u"a"_s}, HeaderCase{"EmptyName", QString(), u"a"_s},
        HeaderCase{"ContentLength", u"content-length"_s, u"1"_s},
        HeaderCase{"TransferEncoding", u"Transfer-Encoding"_s, u"chunked"_s},
        HeaderCase{"Host", u"Host"_s, u"other.example"_s}, HeaderCase{"Connection", u"Connection"_s, u"upgrade"_s},
        HeaderCase{"Expect", u"Expect"_s, u"100-continue"_s}),
    [](const testing::TestParamInfo<HeaderCase>& instance) { return std::string(instance.param.situation); });

TEST(RestClientRequest, urlThatCannotBeRequested_isRefused)
{
    for (const char* text : {"", "http://", "ftp://127.0.0.1/", "file:///etc/hostname", "127.0.0.1:80", "/path",
                             "http://user:secret@127.0.0.1/", "https://user@127.0.0.1/", "http://[bad/",
                             "http://127.0.0.1:84433/", "http://127.0.0.1:0/", "http:///path", "http:?query"}) {
        const Configured configuration;
        RestClient client;
        client.get(QUrl(QString::fromLatin1(text)), QJsonDocument(), {});
        EXPECT_THAT(client, FailedWith(codeAddressNotUsable, "restClientAddressNotUsable")) << text;
        client.post(QUrl(QString::fromLatin1(text)), "{}", {});
        EXPECT_THAT(client, FailedWith(codeAddressNotUsable, "restClientAddressNotUsable")) << text;
    }
}

TEST(RestClientRequest, invalidPort_isNotReplacedByTheDefaultOne)
{
    ClientAndServer both;
    QUrl url = both.server.url();
    url.setPort(84433);
    ASSERT_FALSE(url.isValid());
    both.client.post(url, "client_secret=s3cret", {});
    EXPECT_THAT(both.client, FailedWith(codeAddressNotUsable, "restClientAddressNotUsable"));
    EXPECT_EQ(both.server.connectionCount(), 0);
}

TEST(RestClientRequest, cyrillicHost_isLookedUpInPunycode)
{
    ClientAndServer both;
    QUrl url = both.server.url(u"/путь"_s);
    url.setHost(u"реестр.пример"_s);
    both.client.get(url, QJsonDocument(), {});
    ASSERT_THAT(both.client, Succeeded());
    EXPECT_EQ(both.server.requests().first().header("Host"),
              QByteArray(namelookup::cyrillicHost) + ':' + QByteArray::number(both.server.port()));
}

TEST(RestClientRequest, ipv6Address_isReached)
{
    ClientAndServer both;
    both.client.get(QUrl(u"http://[::ffff:127.0.0.1]:%1/"_s.arg(both.server.port())), QJsonDocument(), {});
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_EQ(both.server.requests().size(), 1);
}

TEST(RestClientRequest, mockedFactory_handsOutTheTestsOwnClient)
{
    const auto own = QSharedPointer<RestClient>::create();
    {
        const Mocked<RestClient> mocked(own);
        EXPECT_EQ(RestClient::create(), own);
    }
    EXPECT_NE(RestClient::create(), own);
}

TEST(RestClientRequest, transportRefusesAnOption_nothingIsSentAndTheOptionIsLogged)
{
    constexpr qsizetype longerThanTheTransportTakes = 8'000'001;
    ClientAndServer both;
    both.configuration.set(u"RestClient:proxy"_s, QString(longerThanTheTransportTakes, u'p'));
    const LogCapture log;
    both.post("{}");
    EXPECT_THAT(both.client, FailedWith(codeOptionRefused, "restClientOptionRefused"));
    EXPECT_EQ(both.server.connectionCount(), 0) << "without its proxy the request would go out directly";
    EXPECT_TRUE(log.text().contains(u"failed: 14 libcurl refused the option PROXY"_s))
        << log.text().left(200).toStdString();

    both.configuration.set(u"RestClient:proxy"_s, QString());
    both.post("{}");
    EXPECT_THAT(both.client, Succeeded());
}
