// What the download worker tells, and may ask, the one who gave it a file. Main thread only.
#pragma once

#include <string>

class AsynDownload_QX_Callback {
public:
    virtual ~AsynDownload_QX_Callback() = default;

    virtual void downloadFinish(const std::string& address, bool ok) = 0;

    // Whether the file has to be fetched.
    virtual bool checkUpdate(const std::string& name) = 0;
};
