package org.voroziz.engine;

/** The engine's side of a Java host, which loads the library "voroziz_jni" first. */
public final class FrameLoop {
    private FrameLoop() {}

    /**
     * Runs the game in a window of its own until it ends, and returns its exit status. The calling thread
     * becomes the game's main thread, on which the host's methods are called. Once for each process.
     */
    public static native int run();
}
