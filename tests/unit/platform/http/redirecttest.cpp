// SPDX-License-Identifier: MIT
#include "clientandserver.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace
{

constexpr int codeNotReachable = 5;

const QHash<QString, QString> secrets = {
    {u"Authorization"_s, u"Bearer token"_s},
    {u"OAIS"_s, u"Bearer other token"_s},
    {u"Accept"_s, u"application/json"_s},
};

QByteArray locationOf(const QUrl& url)
{
    return url.toEncoded();
}

QList<QByteArray> targetsOf(const ScriptedServer& server)
{
    QList<QByteArray> targets;
    for (const ReceivedRequest& request : server.requests()) {
        targets += request.target;
    }
    return targets;
}

} // namespace

TEST(RestClientRedirect, eachRedirectingStatus_isFollowedWithAllHeadersWithinTheOrigin)
{
    for (const int status : {301, 302, 303, 307, 308}) {
        ClientAndServer both;
        both.server.react({Reaction::redirect(status, "/new?a=%2B"), Reaction::json(200, "[1]")});
        both.get(u"/old"_s, secrets);
        EXPECT_THAT(both.client, Succeeded());
        EXPECT_EQ(both.client.answer().array().size(), 1);
        EXPECT_EQ(targetsOf(both.server), QList<QByteArray>({"/old", "/new?a=%2B"}));
        EXPECT_EQ(both.server.requests().last().method, "GET");
        EXPECT_EQ(both.server.requests().last().header("Authorization"), "Bearer token");
        EXPECT_EQ(both.server.requests().last().header("OAIS"), "Bearer other token");
    }
}

TEST(RestClientRedirect, relativeLocation_isTakenFromTheRequest)
{
    ClientAndServer both;
    both.server.react({Reaction::redirect(302, "sibling?x=1"), Reaction::redirect(302, "../up"),
                       Reaction::redirect(302, "?only=query"),
                       Reaction::redirect(302, locationOf(both.server.url("/abs")))});
    both.get(u"/a/b/start"_s);
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_EQ(targetsOf(both.server),
              QList<QByteArray>({"/a/b/start", "/a/b/sibling?x=1", "/a/up", "/a/up?only=query", "/abs"}));
}

TEST(RestClientRedirect, five_areFollowed)
{
    ClientAndServer both;
    both.server.react(QList<Reaction>(5, Reaction::redirect(302, "/next")));
    both.get();
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_EQ(both.server.requests().size(), 6);
}

TEST(RestClientRedirect, loop_endsAfterFive)
{
    ClientAndServer both;
    both.server.reactBy([](const ReceivedRequest&) { return Reaction::redirect(302, "/"); });
    both.get();
    EXPECT_THAT(both.client, FailedWith(302, "restClientTooManyRedirects"));
    EXPECT_EQ(both.server.requests().size(), 6);
}

TEST(RestClientRedirect, otherPort_onlyAcceptGoesAlong)
{
    ClientAndServer both;
    ScriptedServer other;
    both.server.react({Reaction::redirect(302, locationOf(other.url("/there")))});
    both.get(u"/"_s, secrets);
    EXPECT_THAT(both.client, Succeeded());
    ASSERT_EQ(other.requests().size(), 1);
    const ReceivedRequest request = other.requests().first();
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_TRUE(request.header("Authorization").isNull());
    EXPECT_TRUE(request.header("OAIS").isNull());
    for (const QByteArray& line : request.headers) {
        EXPECT_FALSE(line.contains("oken")) << line.toStdString();
    }
}

TEST(RestClientRedirect, otherHost_onlyAcceptGoesAlong)
{
    ClientAndServer both;
    QUrl otherHost = both.server.url(u"/there"_s);
    otherHost.setHost(u"localhost"_s);
    both.server.react({Reaction::redirect(302, locationOf(otherHost))});
    both.get(u"/"_s, secrets);
    EXPECT_THAT(both.client, Succeeded());
    ASSERT_EQ(both.server.requests().size(), 2);
    EXPECT_TRUE(both.server.requests().last().header("Authorization").isNull());
    EXPECT_TRUE(both.server.requests().last().header("OAIS").isNull());
}

TEST(RestClientRedirect, thereAndBackAgain_headersStayAway)
{
    ClientAndServer both;
    ScriptedServer other;
    both.server.react({Reaction::redirect(302, locationOf(other.url()))});
    other.react({Reaction::redirect(302, locationOf(both.server.url("/back")))});
    both.get(u"/"_s, secrets);
    EXPECT_THAT(both.client, Succeeded());
    ASSERT_EQ(both.server.requests().size(), 2);
    EXPECT_TRUE(both.server.requests().last().header("Authorization").isNull());
}

TEST(RestClientRedirect, fromHttpToHttps_isFollowedAsOtherOrigin)
{
    ClientAndServer both;
    both.configuration.set(u"RestClient:caFile"_s, authority().certificateFile());
    ScriptedServer secure(&identity());
    both.server.react({Reaction::redirect(301, locationOf(secure.url("/secure")))});
    both.get(u"/"_s, secrets);
    EXPECT_THAT(both.client, Succeeded());
    ASSERT_EQ(secure.requests().size(), 1);
    EXPECT_TRUE(secure.requests().first().header("Authorization").isNull());
}

TEST(RestClientRedirect, fromHttpsToHttp_isRefused)
{
    ClientAndServer both(Scheme::Https);
    ScriptedServer plain;
    both.server.react({Reaction::redirect(302, locationOf(plain.url()))});
    both.get();
    EXPECT_THAT(both.client, FailedWith(302, "restClientRedirectRefused"));
    EXPECT_EQ(plain.connectionCount(), 0);
}

TEST(RestClientRedirect, targetThatCannotBeRequested_isRefused)
{
    for (const QByteArray location : {"ftp://127.0.0.1/", "file:///etc/hostname", "javascript:alert(1)", "http://",
                                      "http://user:secret@127.0.0.1/", "http://[bad", "http://127.0.0.1:99999/"}) {
        ClientAndServer both;
        both.server.react({Reaction::redirect(302, location)});
        both.get();
        EXPECT_THAT(both.client, FailedWith(302, "restClientRedirectRefused")) << location.toStdString();
        EXPECT_EQ(both.server.requests().size(), 1);
    }
}

TEST(RestClientRedirect, targetNotReachable_isTheTransportsError)
{
    ClientAndServer both;
    QUrl closed;
    {
        const ScriptedServer gone;
        closed = gone.url();
    }
    both.server.react({Reaction::redirect(302, locationOf(closed))});
    both.get();
    EXPECT_THAT(both.client, FailedWith(codeNotReachable, "restClientNotReachable"));
}

TEST(RestClientRedirect, bodyOfGet_staysWithinTheOrigin)
{
    const QJsonDocument body(QJsonObject{{u"a"_s, 1}});
    ClientAndServer both;
    ScriptedServer other;
    both.server.react({Reaction::redirect(307, "/here"), Reaction::redirect(307, locationOf(other.url()))});
    both.client.get(both.server.url(), body, {});
    EXPECT_THAT(both.client, Succeeded());
    ASSERT_EQ(both.server.requests().size(), 2);
    EXPECT_EQ(both.server.requests().last().body, R"({"a":1})");
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_EQ(other.requests().first().body, "");
    EXPECT_EQ(other.requests().first().method, "GET");
}

TEST(RestClientRedirect, seeOther_leavesTheBodyBehind)
{
    ClientAndServer both;
    both.server.react({Reaction::redirect(303, "/here")});
    both.client.get(both.server.url(), QJsonDocument(QJsonObject{{u"a"_s, 1}}), {});
    EXPECT_THAT(both.client, Succeeded());
    EXPECT_EQ(both.server.requests().last().body, "");
}
