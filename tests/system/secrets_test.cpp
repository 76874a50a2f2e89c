// Everything that the programs write while they use keys, and none of them in it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QSettings>

#include "cli/tevronctl_process.h"
#include "support/test_install.h"
#include "support/test_keys.h"
#include "support/unzip.h"
#include "support/virtual_lidar_process.h"
#include "system/virtual_screen.h"

namespace {

// What a user writes to the lidar by hand, as no table says that it may be shown.
constexpr char kSharedSecret[] = "5ec97a13d8b04f62e1973c85ad20f46b";

TEST(SecretSearchTest, FindsAPlantedKeyInEverySpelling) {
  SecretSearch search;
  search.Add("key", FromHex("c47d90e2316fb85a0d94e3a77c2b16f8"));
  search.Add("word", FromHex("d36b90f7"));
  for (const char* spelt :
       {"C47D90E2316FB85A0D94E3A77C2B16F8", "c4 7d 90 e2 31 6f b8 5a\n0d 94 e3 a7 7c 2b 16 f8",
        "{0xC4,0x7d,0x90,0xe2,0x31,0x6f,0xb8,0x5a,0x0d,0x94,0xe3,0xa7,0x7c,0x2b,0x16,0xf8}",
        "\\xc4\\x7d\\x90\\xe2\\x31\\x6f\\xb8\\x5a\\x0d\\x94\\xe3\\xa7\\x7c\\x2b\\x16\\xf8",
        "e2907dc4 5ab86f31 a7e3940d f8162b7c", "f8162b7ca7e3940d5ab86f31e2907dc4",
        "[196, 125, 144, 226, 49, 111, 184, 90, 13, 148, 227, 167, 124, 43, 22, 248]",
        "xH2Q4jFvuFoN\nlOOnfCsW+A==", "QcR9kOIxb7haDZTjp3wrFvg=", "QULEfZDiMW-4Wg2U46d8Kxb4",
        "0xD36B90F7", "0xf7, 0x90, 0x6b, 0xd3", "3547042039", "211 107 144 247",
        "02uQ9w==", "\xd3\x6b\x90\xf7"}) {
    EXPECT_NE(search.FoundIn(std::string("a log: ") + spelt + " and more"), "") << spelt;
  }
  EXPECT_EQ(search.FoundIn("a log: c47d90e2 316fb85a 0d94e3a7 7c2b16, d36b90, 13547042039"), "");
  EXPECT_THROW(search.Add("short", {1, 2, 3}), std::invalid_argument);
}

class SecretsTest : public testing::Test {
 protected:
  SecretsTest() {
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    for (const char* const name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      qputenv(name, QByteArray::fromStdString(install_.path() + "/home"));
    }
    std::filesystem::create_directories("home");
    install_.Write("Config/auth_keys.ini", test_keys::File());
    QFile table("Config/varID/Orca.csv");
    EXPECT_TRUE(table.open(QIODevice::Append));
    table.write("90,1,0x4A,0x4B,1,Shared Secret Key,1,raw,,,,,,Device,16,0,,,\n");
    test_keys::AddTo(&search_);
    search_.Add("shared secret", FromHex(kSharedSecret));
    // What makes a private key one; nobody has to be able to use it.
    const std::string key = "7ae1904d3bf26c58d1720e93ab64f8c5169d2e07f3b85a4c";
    install_.Write("Config/tls/Orca/key.pem",
                   "-----BEGIN PRIVATE KEY-----\n" +
                       QByteArray::fromHex(key.c_str()).toBase64().toStdString() +
                       "\n-----END PRIVATE KEY-----\n");
    search_.Add("private key", FromHex(key));
  }

  /// What tevronctl prints when it tells everything.
  std::string Told(const QStringList& arguments) {
    Tevronctl program(QStringList{"--verbose"} + arguments + at_);
    EXPECT_EQ(program.Code(), 0) << Words(program);
    EXPECT_EQ(Words(program).find("SEND: 47 74 e0"), std::string::npos) << "a response";
    return Words(program);
  }
  void ExpectNone(const std::string& text, const std::string& where) {
    searched_ += text.size();
    EXPECT_EQ(search_.FoundIn(text), "") << where;
  }
  /// The files that were written, what is packed in them too; but not those of the keys.
  void ExpectNoneInFiles() {
    QDirIterator files(QString::fromStdString(install_.path()), QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      if (file.fileName().endsWith("/auth_keys.ini") || file.fileName().endsWith("/key.pem")) {
        continue;
      }
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      ExpectNone(file.readAll().toStdString(), file.fileName().toStdString());
      if (file.fileName().endsWith(".zip")) {
        for (const auto& [name, bytes] : Unzip(file.fileName().toStdString())) {
          ExpectNone(bytes, name);
        }
      }
    }
  }

  const TestInstall install_;
  SecretSearch search_;
  QStringList at_;
  size_t searched_ = 0;
};

TEST_F(SecretsTest, StandInNothingThatAProgramWritesWithAnyAlgorithm) {
  for (const int algorithm : {1, 2, 3, 4}) {
    install_.Write("Config/auth_config.csv",
                   test_keys::AuthTable("Orca", algorithm, "0x01|0x12|0x4A|0x4B"));
    VirtualLidarProcess lidar;
    at_ = QStringList{"--model", "Orca", "--host", "127.0.0.1:" + QString::number(lidar.port())};
    const QString spaced = QByteArray::fromHex(kSharedSecret).toHex(' ');
    const std::string sent = Told(QStringList{"--json", "send", "4B"} + spaced.split(' '));
    EXPECT_NE(sent.find("not shown"), std::string::npos) << sent;
    ASSERT_EQ(lidar.State()["variables"].toObject()["Shared Secret Key"].toObject()["bytes"], 16);
    const QString file = QString("kept%1.tevron.json").arg(algorithm);
    const QStringList commands[] = {{"info"},
                                    {"--json", "info"},
                                    {"get", "Device"},
                                    {"--json", "get", "Scan", "Device"},
                                    {"set", QString("Minimum Distance=%1").arg(40 + algorithm)},
                                    {"save", file},
                                    {"--json", "diff", file},
                                    {"apply", file},
                                    {"monitor", "--duration", "1", "--csv", file + ".csv"},
                                    {"bundle", file + ".zip"}};
    for (const QStringList& command : commands) {
      ExpectNone(Told(command), command.join(' ').toStdString());
    }
    ExpectNone(sent, "send");
    ExpectNone(QJsonDocument(lidar.State()).toJson().toStdString(), "the dump");
    ExpectNone(lidar.Output().toStdString(), "the virtual lidar");
  }
  ExpectNoneInFiles();
  EXPECT_GT(searched_, 100000U);
  EXPECT_NE(search_.FoundIn(test_keys::File()), "");
}

TEST_F(SecretsTest, StandInNothingThatTheWindowWritesAlsoWhenItIsCutDown) {
  if (const QString tool = VirtualScreen::MissingTool(); !tool.isEmpty()) {
    GTEST_SKIP() << tool.toStdString() << " is not installed: the window is not tried on a screen";
  }
  VirtualScreen screen;
  ASSERT_TRUE(screen.Start());
  // Its install root is where it lies, so that it has these keys and not those that ship.
  std::filesystem::create_directories("bin");
  std::filesystem::copy_file(TEVRON_PROGRAM, "bin/tevron");
  for (const int algorithm : {1, 2, 3, 4}) {
    install_.Write("Config/auth_config.csv",
                   test_keys::AuthTable("Orca", algorithm, "0x01|0x02|0x11|0x12"));
    VirtualLidarProcess lidar;
    QSettings settings("home/Documents/CorvanViewDataFiles/RecvSettings.ini", QSettings::IniFormat);
    settings.setValue("device_ip_address", "127.0.0.1");
    settings.setValue("cmx_port", lidar.port());
    settings.sync();
    ChildProcess program;
    program.SetEnvironment(screen.environment);
    program.Start(QString::fromStdString(install_.path() + "/bin/tevron"));
    ASSERT_FALSE(screen.FindWindow().isEmpty()) << program.Output().toStdString();
    const auto authenticates = [&] {
      return lidar.Output().contains("request 0xE0") && lidar.Output().contains("request 0x02");
    };
    ASSERT_TRUE(WaitFor([&] {
      screen.XDoTool({"key", "F5"});
      return WaitFor(authenticates, 2000);
    })) << lidar.Output().toStdString();
    program.Signal(SIGABRT);
    EXPECT_EQ(program.ExitCode(), -1);
    ExpectNone(program.Output().toStdString(), "the window");
    ExpectNone(lidar.Output().toStdString(), "the virtual lidar");
  }
  std::filesystem::remove_all("bin");
  ExpectNoneInFiles();
}

}  // namespace
