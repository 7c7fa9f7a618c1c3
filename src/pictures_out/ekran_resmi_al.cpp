// The time-stamped screenshot.
#include "pictures_out/ekran_resmi_al.h"

#include "pictures_out/picture_files.h"
#include "platform/rendering.h"

// Makes the capture callable by name; the file name takes the time of the call, not of drawing.
EkranResmiAl::EkranResmiAl() { RegisterOperation("ResimCek", &EkranResmiAl::ResimCek); }

void EkranResmiAl::ResimCek() { engine::ScreenCapture::CaptureScreenshot(pictures_out::ScreenshotNameNow()); }
