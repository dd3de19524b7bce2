/*
 * Checks which property keys count as credentials and that their values never reach the log in
 * clear text. The first test asks CredentialKeys directly; the others load a two-profile
 * configuration and read what LogRecorder caught. Creating an environment writes the dump and also
 * makes its credential values known to the logger, so a recorder must exist before creation to see
 * the dump and after it to see only later lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "EnvTestSupport.h"
#include "env/CredentialKeys.h"
#include "env/Env.h"
#include "env/StandardEnvironment.h"

// Matching is wider than the last segment: key.name counts although it ends in name, and
// cdn.signing-secret-v2 counts with the word in mid-segment. Upper and lower case are treated
// alike, as API_KEY and Token show.
TEST(CredentialKeysTest, RecognisesServiceCredentialsByNameAndByLastSegment) {
  struct Case {
    const char* key;
    bool credential;
  };
  for (const Case& c : {
           Case{"social.applovin.sdk-key", true},
           Case{"social.talking-data.app-key", true},
           Case{"social.adjust.app-token", true},
           Case{"other.service.API_KEY", true},
           Case{"push.Token", true},
           Case{"server.client-secret", true},
           Case{"secret", true},
           // Secrets whose names do not end in a credential word.
           Case{"db.passwd", true},
           Case{"oauth.credentials", true},
           Case{"smtp.pwd", true},
           Case{"aws.secret-access-key-id", true},
           Case{"cdn.signing-secret-v2", true},
           Case{"tls.private-pem", true},
           Case{"key.name", true},
           Case{"service.Auth.header", true},
           // The unit ids and the other settings stay visible.
           Case{"social.applovin.rewarded-unit-id", false},
           Case{"social.applovin.interstitial-unit-id", false},
           Case{"social.applovin.banner-unit-id", false},
           Case{"social.talking-data.channel-id", false},
           Case{"ads-provider-type", false},
           Case{"scoring.link-url", false},
           Case{"apple-store.app-id", false},
           Case{"game.service-url", false},
           Case{"debug", false},
       }) {
    EXPECT_EQ(CredentialKeys::IsCredentialKey(c.key), c.credential) << c.key;
  }
}

class CredentialMaskingTest : public EnvFixture {
 protected:
  void SetUp() override {
    // The base SetUp must run first, because it empties the active profiles and would undo the
    // choice of release made below.
    EnvFixture::SetUp();
    assets.Write("Config/AppMulti", R"({
      "default": {"social.applovin.sdk-key": "lowSdkKeyValue-0001", "social.adjust.app-token": "",
                  "social.applovin.banner-unit-id": "banner-unit-77"},
      "release": {"social.applovin.sdk-key": "applovinSdkKey-9f8e7d",
                  "social.talking-data.app-key": "tdAppKey-123456",
                  "partner.api_token": "partnerToken-abcdef",
                  "smtp.pwd": "smtpPassword-77", "oauth.client": "oauthClient-88"}
    })");
    Env::activeProfiles({"release"});
  }
};

TEST_F(CredentialMaskingTest, DumpShowsCredentialValuesAsStarsAndEverythingElseAsItIs) {
  LogRecorder log;
  auto environment = Env::NewInstance();
  const std::string dump = log.FirstStartingWith("[Env] Dump");
  // An empty dump would satisfy each "not found" check below, so the test stops here if nothing
  // was recorded.
  ASSERT_FALSE(dump.empty());

  for (const char* secret : {"applovinSdkKey-9f8e7d", "lowSdkKeyValue-0001", "tdAppKey-123456", "partnerToken-abcdef",
                             "smtpPassword-77", "oauthClient-88"}) {
    EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(dump.find("social.applovin.sdk-key = ****\n"), std::string::npos);
  EXPECT_NE(dump.find("social.talking-data.app-key = ****\n"), std::string::npos);
  EXPECT_NE(dump.find("partner.api_token = ****\n"), std::string::npos);
  // An empty credential is printed as empty, not as stars, so a reader of the log can tell that it
  // was never filled in.
  EXPECT_NE(dump.find("social.adjust.app-token = \n"), std::string::npos);
  EXPECT_NE(dump.find("social.applovin.banner-unit-id = banner-unit-77\n"), std::string::npos);

  // Masking is for logs only: the services still read the real values.
  EXPECT_EQ(environment->GetProperty("social.applovin.sdk-key"), "applovinSdkKey-9f8e7d");
}

TEST_F(CredentialMaskingTest, CredentialValuesAreMaskedInLaterUnrelatedLogLines) {
  // The returned environment is dropped at once, so masking must not depend on someone keeping it
  // alive.
  Env::NewInstance();
  LogRecorder log;
  engine::Log::Info("[Ads] init with applovinSdkKey-9f8e7d and lowSdkKeyValue-0001");
  engine::Log::Warning("track token=partnerToken-abcdef unit=banner-unit-77");
  ASSERT_EQ(log.Lines().size(), 2u);
  // Neither line names a property key, so masking works on the values themselves. The second value
  // comes from the default profile, where release overrides it; overridden credentials are
  // therefore masked too.
  EXPECT_EQ(log.Lines()[0], "[Ads] init with **** and ****");
  EXPECT_EQ(log.Lines()[1], "track token=**** unit=banner-unit-77");
}
