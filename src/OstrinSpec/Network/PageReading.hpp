#pragma once
// The page reading service as tools and the engine reach it. Tool contexts
// carry it to the tools that read web pages; its read joins this contract
// with the page text records it gives.

namespace ostrin {

class PageReading {
 public:
  virtual ~PageReading();
};

}  // namespace ostrin
