#pragma once

#include <windows.h>

#include <string>

namespace voltarix {

/// Tells the user that the document cannot be printed.
void report_unprintable(const std::string& cDocument);

/// One document in the spooler. The first step that the spooler refuses is reported to the user, unless it
/// was the user who cancelled a dialog of the driver; from then on no page is started.
class SpoolerDocument {
 public:
  /// Starts the document under the first 31 characters of `name`. The printer must outlive the object.
  SpoolerDocument(HDC printer, std::string name);
  /// Ends the document if it is still open, and shows nothing.
  ~SpoolerDocument();
  SpoolerDocument(const SpoolerDocument&) = delete;
  SpoolerDocument& operator=(const SpoolerDocument&) = delete;

  /// Returns whether there is a page to draw on.
  bool StartPage();
  /// Sends the page, if one was started.
  void EndPage();
  /// Hands the document over for printing. A second call does nothing.
  void End();

  bool refused() const { return refused_; }

 private:
  /// Makes a spooler call and returns whether it worked.
  bool Attempt(int(WINAPI* call)(HDC));
  bool Check(int result);

  HDC printer_;
  std::string name_;
  bool open_ = false;
  bool in_page_ = false;
  bool refused_ = false;
};

}  // namespace voltarix
