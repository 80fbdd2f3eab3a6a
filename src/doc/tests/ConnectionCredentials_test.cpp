#include "doc/ConnectionCredentials.h"

#include <gtest/gtest.h>

namespace tavix {
namespace {

TEST(ConnectionCredentials, OnlyServersLackThem) {
    for (const char* text : {"", "/data/a.tavix", "sqlite:/data/postgresql://x", "postgresql://u:p@host/base",
                             "postgres://host/base?user=u&password=p", "postgresql://u@host?password=p"})
        EXPECT_FALSE(lacksCredentials(text)) << text;
    for (const char* text : {"postgresql://", "postgresql://host", "postgres://u@host/base", "postgresql://:p@host",
                             "postgresql://host/a@b:c", "postgresql://host?passwords=p&user=u"})
        EXPECT_TRUE(lacksCredentials(text)) << text;
}

TEST(ConnectionCredentials, WhatIsThereStaysAndTheRestIsFilledIn) {
    EXPECT_EQ("/data/a.tavix", withCredentials("/data/a.tavix", "u", "p"));
    EXPECT_EQ("postgresql://u:p@host:5432/base?sslmode=require",
              withCredentials("postgresql://host:5432/base?sslmode=require", "u", "p"));
    EXPECT_EQ("postgresql://own:p@host", withCredentials("postgresql://own@host", "u", "p"));
    EXPECT_EQ("postgresql://own:kept@host", withCredentials("postgresql://own:kept@host", "u", "p"));
    EXPECT_EQ("postgresql://host?user=own&password=p%26", withCredentials("postgresql://host?user=own", "u", "p&"));
    EXPECT_EQ("postgresql://a%40b:%3A%2F%C3%A9@host", withCredentials("postgresql://host", "a@b", ":/\xC3\xA9"));
    EXPECT_EQ("postgresql://host", withCredentials("postgresql://host", "", "p"));
}

} // namespace
} // namespace tavix
