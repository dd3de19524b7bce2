/*
 * Has the gallery draw itself to disk and checks that the resulting file carries the PNG
 * signature.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "art/Gallery.h"

TEST(Gallery, WritesAPngSheet) {
  const std::string path = "/tmp/gobble_gallery.png";
  // A sheet left by an earlier run would otherwise satisfy the read below.
  std::remove(path.c_str());
  const double ms = art::Gallery::Write(path);
  std::printf("gallery drawn in %.0f ms\n", ms);
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  ASSERT_TRUE(in.good());
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}
