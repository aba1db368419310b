package org.voroziz.pool;

/** A host under another name than the packaged one, with none of the methods and only some natives. */
final class BareHost {
    static native void nativeVideoCallback(int placement, int status);
    static native void loginsuccess(String id, String nickname, String avatar, String email, String extra, String type);
}
