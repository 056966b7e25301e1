#include "OstrinEngine/Reader/Reader.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

TEST(ReaderShorthand, RewritesShorthandFileRequests) {
  struct Case {
    const char* request;
    const char* rewritten;
  };
  const Case cases[] = {
      {"dedupe my photos: keep the oldest, delete the others",
       "find the copies of my photo, keep the oldest and delete the rest"},
      {"Please deduplicate the songs: keep the best and get rid of the other copies.",
       "find the copies of my song, keep the best and delete the rest"},
      {"dedupe my photos: keep downloads/IMG_1.jpg, trash the rest",
       "find the copies of my photo, keep downloads/IMG_1.jpg and delete the rest"},
      {"Desktop cleanup: old screenshots and anything bigger than 1 GB",
       "delete old screenshots in my Desktop, and delete anything in my Desktop bigger than 1 GB"},
      {"tidy my downloads: delete installers", "delete installers in my downloads"},
      {"clean up the Documents folder by removing old drafts", "delete old drafts in my Documents"},
      {"my desktop clear out: the screenshots and the old PDFs",
       "delete the screenshots in my desktop, and delete the old PDFs in my desktop"},
      {"trash the screenshots + the old PDFs", "trash the screenshots, and trash the old PDFs"},
      {"delete the old PDFs and anything older than a year, but keep invoices",
       "delete the old PDFs, and delete anything older than a year, but keep invoices"},
      {"delete screenshots and older videos", "delete screenshots, and delete anything older videos"},
      {"delete duplicate photos", "find the copies of my photo, keep the newest one and delete the rest"},
      {"can you please trash all the duplicate copies of my songs?",
       "find the copies of my song, keep the newest one and delete the rest"},
      {"delete the duplicate songs, but keep the live ones.", "delete the duplicate songs, but keep the live ones"},
      {"delete duplicate photos and the old screenshots",
       "find the copies of my photo, keep the newest one and delete the rest, and delete the old screenshots"},
      // A tail without keep, except or leave is not cut.
      {"delete the duplicate songs, but not the live ones", "delete the duplicate songs, but not the live ones"},
      // Nothing applies: the request comes back exactly as typed.
      {"Please, could you move the PDFs to Documents?", "Please, could you move the PDFs to Documents?"},
      {"remove the duplicates of my songs", "remove the duplicates of my songs"},
      {"please delete the screenshots, keep the newest.", "please delete the screenshots, keep the newest."},
      {" ?! ", " ?! "},
      {"", ""},
  };
  for (const auto& [request, rewritten] : cases) {
    EXPECT_EQ(Reader::rewriteShorthand(request), rewritten) << "for: " << request;
  }
}

}  // namespace
}  // namespace ostrin::engine
