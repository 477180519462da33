#pragma once
// What a screen hands the report viewer when it asks for a report.
#include <QString>

namespace gui {

struct ReportRequest {
  QString title;       // the requesting screen's title
  QString kind;        // the estimation reports screen: the kind of report chosen
  QString project;     // the estimation reports screen: the project chosen
  QString project_id;  // the STU screen: the project whose estimate is on the screen
};

// A screen that shows the report a request asks for.
class ReportRequestTaker {
 public:
  virtual ~ReportRequestTaker() = default;
  virtual void show_report(const ReportRequest& request) = 0;
};

}  // namespace gui
