// SPDX-License-Identifier: MIT
#include "configurationcheck.h"

#include "configurationfolder.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace
{

constexpr QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

class ConfigurationCheckTest : public ConfigurationFolder
{
protected:
    QStringList findings(const QByteArray& content, QFile::Permissions permissions = ownerAlone)
    {
        const QString file = write("register.ini", content, permissions);
        QStringList texts;
        for (const ConfigurationFinding& finding : checkConfiguration(Config(file), file, m_keys)) {
            texts.append(finding.description(u"r.ini"_s));
        }
        return texts;
    }
};

struct Row {
    const char* name;
    const char* lines;
    const char* finding; ///< empty: nothing is wrong
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.lines;
}

class ConfigurationRow : public ConfigurationCheckTest, public ::testing::WithParamInterface<Row>
{
};

} // namespace

TEST_P(ConfigurationRow, isHeldAgainstWhatIsKnownOfItsKey)
{
    const QString expected = QString::fromUtf8(GetParam().finding);
    EXPECT_EQ(findings(GetParam().lines), expected.isEmpty() ? QStringList() : QStringList(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConfigurationRow,
    ::testing::Values(
        Row{"knownKey", "[Register]\nunlockCode=1234\n", ""},
        Row{"otherCase", "[Register]\nUnlockCode=1234\n",
            "r.ini:2: [Register] UnlockCode: unknown key; did you mean [Register] unlockCode?"},
        Row{"otherCaseOfSection", "[register]\nunlockCode=1234\n",
            "r.ini:2: [register] unlockCode: unknown key; did you mean [Register] unlockCode?"},
        Row{"missingLetter", "; a comment\n\n[GUI]\ntouchMod=true\n",
            "r.ini:4: [GUI] touchMod: unknown key; did you mean [GUI] touchMode?"},
        Row{"nothingAlike", "[Weather]\nforecast=rain\n", "r.ini:2: [Weather] forecast: unknown key"},
        Row{"noSection", "unlockCode=1\n", "r.ini:1: [General] unlockCode: unknown key"},
        Row{"generalSection", "[general]\nx=1\n", "r.ini:2: [General] x: unknown key"},
        Row{"twice", "[Weather]\na=1\na=2\n", "r.ini:3: [Weather] a: unknown key"},
        Row{"keyTwice", "[GUI]\ntouchMode=true\n\ntouchMode=false\n",
            "r.ini:4: [GUI] touchMode: is there more than once, in lines 2, 4: only the last counts, remove the "
            "others"},
        Row{"keyThreeTimes", "[GUI]\ntouchMode=1\n[GUI]\ntouchMode=0\ntouchMode=1\n",
            "r.ini:5: [GUI] touchMode: is there more than once, in lines 2, 4, 5: only the last counts, remove the "
            "others"},
        Row{"sameKeyOfTwoSections", "[Database]\nname=goods\n[Database.doses]\nname=doses\n", ""},
        Row{"afterByteOrderMark", "\xEF\xBB\xBF[Weather]\na=1\n", "r.ini:2: [Weather] a: unknown key"},
        Row{"anyFunctionKey", "[FunctionKey.prescriptionKey]\ntext=Рецепт\naction=94\n", ""},
        Row{"partOfAnyFunctionKey", "[FunctionKey.prescriptionKey]\ntekst=Рецепт\n",
            "r.ini:2: [FunctionKey.prescriptionKey] tekst: unknown key; did you mean [FunctionKey.prescriptionKey] "
            "text?"},
        Row{"sectionOfAnyFunctionKey", "[FunctonKey.prescriptionKey]\ntext=Рецепт\n",
            "r.ini:2: [FunctonKey.prescriptionKey] text: unknown key; did you mean [FunctionKey.prescriptionKey] "
            "text?"},
        Row{"sectionWithoutItsName", "[FunctionKey]\ntext=Рецепт\n",
            "r.ini:2: [FunctionKey] text: unknown key; did you mean [FunctionKey.*] text?"},
        Row{"otherDatabase", "[Database.doses]\nname=doses\ndriver=QPSQL\n", ""},
        Row{"flag", "[GUI]\ntouchMode=Yes\n", ""}, Row{"emptyFlag", "[GUI]\ntouchMode=\n", ""},
        Row{"noFlag", "[GUI]\ntouchMode=yess\n", "r.ini:2: [GUI] touchMode: wants true or false"},
        Row{"number", "[GUI]\ninactivityLockSeconds=300\n", ""},
        Row{"noNumber", "[GUI]\ninactivityLockSeconds=5 min\n",
            "r.ini:2: [GUI] inactivityLockSeconds: wants a whole number from 0 to 86400"},
        Row{"emptyNumber", "[GUI]\ninactivityLockSeconds=\n",
            "r.ini:2: [GUI] inactivityLockSeconds: wants a whole number from 0 to 86400"},
        Row{"numberTooSmall", "[GUI]\ninactivityLockSeconds=-1\n",
            "r.ini:2: [GUI] inactivityLockSeconds: wants a whole number from 0 to 86400"},
        Row{"numberTooLarge", "[Database]\nport=65536\n",
            "r.ini:2: [Database] port: wants a whole number from 1 to 65535"},
        Row{"choice", "[Database]\ndriver=QPSQL\n", ""},
        Row{"noChoice", "[Database]\ndriver=postgres\n",
            "r.ini:2: [Database] driver: wants one of these: QSQLITE, QPSQL, QMYSQL, QMARIADB"},
        Row{"choices", "[Language]\nkeyboardLayouts=en, ru,digits\n", ""},
        Row{"noChoices", "[Language]\nkeyboardLayouts=en,de\n",
            "r.ini:2: [Language] keyboardLayouts: wants some of these, with commas between them: ru, en, symbols, "
            "digits"},
        Row{"key", "[FunctionKey.goodsKey]\nkey=Ctrl+F5\n", ""},
        Row{"touchAlone", "[FunctionKey.goodsKey]\nkey=\n", ""},
        Row{"noKey", "[FunctionKey.goodsKey]\nkey=Cmd5\n",
            "r.ini:2: [FunctionKey.goodsKey] key: wants a key, for example F5 or Ctrl+R"},
        Row{"url", "[RestClient]\nproxy=http://proxy.example:3128\n", ""},
        Row{"noUrl", "[RestClient]\nproxy=proxy.example:3128\n",
            "r.ini:2: [RestClient] proxy: wants a URL with http or https and a host"},
        Row{"file", "[RestClient]\ncaFile=/etc/hostname\n", ""},
        Row{"noFile", "[RestClient]\ncaFile=/nowhere/ca.pem\n",
            "r.ini:2: [RestClient] caFile: names no file that can be read: /nowhere/ca.pem"},
        Row{"folderForFile", "[Logging]\nproperties=/etc\n",
            "r.ini:2: [Logging] properties: names no file that can be read: /etc"},
        Row{"folders", "[GUI]\nlayouts=/etc:/usr\n", ""},
        Row{"noFolder", "[GUI]\nlayouts=/etc:/nowhere\n",
            "r.ini:2: [GUI] layouts: names no folder that can be read: /nowhere"},
        Row{"setByRegister", "[Register]\ndata=/etc\n",
            "r.ini:2: [Register] data: has no effect: the register sets it"}),
    [](const auto& row) { return row.param.name; });

TEST_F(ConfigurationCheckTest, whatIsNotThere_preventsTheStartAndOtherMistakesDoNot)
{
    const auto prevented = [this](const QByteArray& content) {
        const QString file = write("register.ini", content);
        QStringList keys;
        for (const ConfigurationFinding& finding : checkConfiguration(Config(file), file, m_keys)) {
            if (finding.preventsStart) {
                keys.append(finding.key);
            }
        }
        return keys;
    };
    EXPECT_EQ(prevented("[GUI]\ntouchMode=maybe\nlayouts=/nowhere\n"), QStringList(u"GUI:layouts"_s));
    EXPECT_EQ(prevented("[RestClient]\nproxy=x\ncaFile=/nowhere.pem\n"), QStringList(u"RestClient:caFile"_s));
    EXPECT_EQ(prevented("[Logging]\nproperties=/etc\n[Weather]\na=b\n"), QStringList(u"Logging:properties"_s));
    EXPECT_EQ(prevented("[Database]\nport=0\npasswordFile=nowhere\n"), QStringList(u"Database:passwordFile"_s));
    EXPECT_EQ(prevented("[GUI]\nlayouts=\n[RestClient]\ncaFile=\n"), QStringList());
}

TEST_F(ConfigurationCheckTest, folderThatAPluginAsksFor_isLookedForToo)
{
    write("keys.json", R"({"keys": [{"key": "Weather:maps", "type": "folder"}]})");
    ASSERT_TRUE(m_keys.load(path("keys.json")));
    EXPECT_EQ(findings("[Weather]\nmaps=/etc\n"), QStringList());
    EXPECT_EQ(findings("[Weather]\nmaps=/nowhere\n"),
              QStringList(u"r.ini:2: [Weather] maps: names no folder that can be read: /nowhere"_s));
}

TEST_F(ConfigurationCheckTest, severalFindings_areInTheOrderOfTheLines)
{
    EXPECT_EQ(findings("[Weather]\nb=1\na=1\n[GUI]\ntouchMode=2\n"),
              QStringList({u"r.ini:2: [Weather] b: unknown key"_s, u"r.ini:3: [Weather] a: unknown key"_s,
                           u"r.ini:5: [GUI] touchMode: wants true or false"_s}));
}

TEST_F(ConfigurationCheckTest, secretInAFileThatOthersCanRead_isNamedWithoutItsValue)
{
    const QString mode = path("register.ini") + u" can be read by other users: set its mode to 0600"_s;
    EXPECT_EQ(findings("[Database]\nuser=till\npassword=s3cret\n", everyone),
              QStringList(u"r.ini:3: [Database] password: is a secret, and "_s + mode));
    EXPECT_EQ(findings("[Register]\nunlockCode=1234\n", ownerAlone | QFile::ReadGroup),
              QStringList(u"r.ini:2: [Register] unlockCode: is a secret, and "_s + mode));
    EXPECT_EQ(findings("[RestClient]\nproxy=http://user:s3cret@proxy.example:3128\n", everyone),
              QStringList(u"r.ini:2: [RestClient] proxy: is a secret, and "_s + mode));
}

TEST_F(ConfigurationCheckTest, fileThatOthersCanReadHoldsNoSecret_isRight)
{
    EXPECT_EQ(findings("[Database]\nuser=till\npassword=\n[RestClient]\nproxy=http://proxy.example\n", everyone),
              QStringList());
}

TEST_F(ConfigurationCheckTest, secretInAFileOfItsOwn_isRight)
{
    write("password", "s3cret\n");
    EXPECT_EQ(findings("[Database]\npasswordFile=password\n", everyone), QStringList());
    EXPECT_EQ(findings("[Database.doses]\npasswordFile=" + path("password").toUtf8() + "\n", everyone), QStringList());
    EXPECT_EQ(findings("[Database]\npasswordFile=\n", everyone), QStringList());
}

TEST_F(ConfigurationCheckTest, fileOfASecretThatOthersCanRead_isNamed)
{
    write("password", "s3cret\n", everyone);
    EXPECT_EQ(findings("[Database]\npasswordFile=password\n"),
              QStringList(u"r.ini:2: [Database] passwordFile: names a secret, and "_s + path("password") +
                          u" can be read by other users: set its mode to 0600"_s));
}

TEST_F(ConfigurationCheckTest, fileOfASecretThatIsNotThere_isNamed)
{
    EXPECT_EQ(
        findings("[Database]\npasswordFile=password\n"),
        QStringList(u"r.ini:2: [Database] passwordFile: cannot be used: "_s + path("password") + u" is not there"_s));
}

TEST_F(ConfigurationCheckTest, secretAsValueAndAsFile_isNamed)
{
    write("password", "s3cret\n");
    EXPECT_EQ(findings("[Database]\npassword=other\npasswordFile=password\n"),
              QStringList(u"r.ini:3: [Database] passwordFile: wins over [Database] password: remove one of them"_s));
}

TEST_F(ConfigurationCheckTest, fileOfWhatIsNoSecret_isUnknown)
{
    EXPECT_EQ(findings("[Database]\nuserFile=x\n"), QStringList(u"r.ini:2: [Database] userFile: unknown key"_s));
    EXPECT_EQ(findings("[Database]\npaswordFile=x\n"),
              QStringList(u"r.ini:2: [Database] paswordFile: unknown key; did you mean [Database] passwordFile?"_s));
}

TEST_F(ConfigurationCheckTest, credentialOfSystemd_isRightWithTheMaskOfItsAccessList)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(u"credentials"_s));
    write("credentials/password", "s3cret", QFile::ReadOwner | QFile::ReadGroup);
    qputenv("CREDENTIALS_DIRECTORY", path("credentials").toUtf8());
    EXPECT_EQ(findings("[Database]\npasswordFile=password\n"), QStringList());
    qunsetenv("CREDENTIALS_DIRECTORY");
}

TEST_F(ConfigurationCheckTest, installedOneWithAllItsExamples_isRight)
{
    ASSERT_TRUE(m_keys.load(QString::fromUtf8(PLUGIN_KEYS)));
    for (const char* folder : {"layouts", "translations"}) {
        ASSERT_TRUE(QDir(path("")).mkdir(QString::fromUtf8(folder)));
    }
    for (const char* secret : {"unlock-code", "database-password", "client-secret", "oais-token"}) {
        write(secret, "1234");
    }
    QFile installed(QString::fromUtf8(INSTALLED_CONFIGURATION));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(installed.readAll()).replace("/etc/pharmacy-register"_L1, path("."));
    EXPECT_EQ(findings(lines.toUtf8()), QStringList());
    static const QRegularExpression example(u"^;(?=\\[|\\w+=)"_s, QRegularExpression::MultilineOption);
    ASSERT_GT(lines.count(example), 20);
    EXPECT_EQ(findings(QString(lines).remove(example).toUtf8()), QStringList());
}

TEST_F(ConfigurationCheckTest, demo_isRight)
{
    ASSERT_TRUE(m_keys.load(QString::fromUtf8(PLUGIN_KEYS)));
    ASSERT_TRUE(m_keys.load(QString::fromUtf8(TERMINAL_KEYS)));
    QFile demo(QString::fromUtf8(DEMO_CONFIGURATION));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    EXPECT_EQ(findings(demo.readAll().replace("@REGISTRY_URL@", "http://127.0.0.1:8080")), QStringList());
}
