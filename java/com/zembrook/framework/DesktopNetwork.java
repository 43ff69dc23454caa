package com.zembrook.framework;

import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Enumeration;

/** The desktop's connectivity as the network interfaces show it; nothing is sent on the network. */
final class DesktopNetwork {
    private DesktopNetwork() {}

    /** True when an interface other than loopback is up and has an address. */
    static boolean hasConnection() {
        try {
            Enumeration<NetworkInterface> interfaces = NetworkInterface.getNetworkInterfaces();
            if (interfaces == null) return false;
            while (interfaces.hasMoreElements()) {
                NetworkInterface candidate = interfaces.nextElement();
                if (candidate.isUp() && !candidate.isLoopback() && candidate.getInetAddresses().hasMoreElements()) {
                    return true;
                }
            }
        } catch (SocketException e) {
            return false;
        }
        return false;
    }
}
