/*
 * Opens a display connection only if the private server is running.
 */
#include "XServer.h"

XServer::XServer()
{
    if (m_server.isRunning())
        m_display = XOpenDisplay(m_server.displayName().c_str());
}

XServer::~XServer()
{
    if (m_display)
        XCloseDisplay(m_display);
}
