package org.voroziz.pool;

import java.util.Map;
import java.util.concurrent.atomic.AtomicLong;
import org.voroziz.engine.FrameLoop;

/** Runs the one test that the command line names; a failure ends with an exception. */
public final class BridgeTest {
    /** Calls all 31 methods within one native frame, and returns the answers as the game saw them. */
    private static native String callEveryMethod();
    /** Prepares a game with a screen and a server, and listens to it. */
    private static native void start();
    /** Lets game time pass and returns what the game heard since the last time. */
    private static native String run(float seconds);
    private static native boolean isEnding();

    public static void main(String[] arguments) throws Exception {
        BridgeTest.class.getDeclaredMethod(arguments[0]).invoke(null);
    }

    static void CallsEveryHostMethod() {
        startProbe();
        // The last call of all: a leaked reference would still be alive in the native frame.
        AtomicLong leaks = new AtomicLong(-1);
        HostActivity.reactions = Map.of("exitApp", () -> leaks.set(HostActivity.textsAlive()));

        expect("250|id 🎱|7 bytes|de|at|41|-1|3|4|0|5|{\"res\":\"0\"}", callEveryMethod());
        expect("getLoadingMaxDuration getUid getLanguage getCountryCode getVersionCode getNetworkStatus "
                        + "getGiftCount isShowCommunity hasNativeAd hasVideoAd[2] getCommentsContent[1] "
                        + "showAdvertise showBanner hideBanner rateGame showGiftAd showGift goCommunity "
                        + "jumpMarket closeNativeAd clickFaceBookLoginFun clickGoogleLoginFun clickLogoutFun "
                        + "confirmExit showNativeAd[1, 2, 3, 4, 5, -6] seeReardsVideo[3] "
                        + "shareToFriends[Zoë 🎱, , broken \uFFFD] copyToClip[球] userComments[5] "
                        + "showLoadingAdvertise exitApp",
                String.join(" ", HostActivity.calls));
        expect(0L, leaks.get());
        expect(false, isEnding());
    }

    static void NativesArriveOnTheMainThreadInOrder() throws InterruptedException {
        startProbe();
        onAnotherThread(() -> {
            HostActivity.nativeGiftAdCallback(2);
            HostActivity.nativeSkipLoading();
            HostActivity.loginfail(null);
            HostActivity.nativeVideoCallback(5, 1);
            HostActivity.showloginui();
            HostActivity.nativeExitDialog();
            HostActivity.loginsuccess("id", "Zoë 🎱", "4", "mail", "unused", "google");
        });
        expect("", run(0));
        expect("gift 2;released;failed;video 1;failed;exit dialog;id|Zoë 🎱|9 bytes|4|mail|google;", run(0.5f));

        onAnotherThread(HostActivity::nativeExit);
        run(2);
        expect("[exitApp]", HostActivity.calls.toString());
    }

    static void AnotherHostClassWithoutMethods() {
        startProbe();
        BareHost.nativeVideoCallback(0, 7);
        BareHost.loginsuccess("a", "b", "1", "c", "d", "e");
        expect("video 7;a|b|1 bytes|1|c|e;", run(0.5f));

        expect(false, isEnding());
        expect("2000|0000000000000000|16 bytes|en|us|0|1|-1|0|0|0|{\"res\":\"0\"}", callEveryMethod());
        expect(true, isEnding());
    }

    static void TheGameStartsAndExits() {
        System.loadLibrary("voroziz_jni");
        Runnable quit = () -> System.exit(HostActivity.calls.contains("getUid") ? 0 : 1);
        HostActivity.reactions = Map.of("showLoadingAdvertise", HostActivity::nativeExit, "exitApp", quit);
        throw new AssertionError("the game ended by itself, with status " + FrameLoop.run());
    }

    private static void startProbe() {
        System.loadLibrary("voroziz_jni_probe");
        start();
    }

    private static void onAnotherThread(Runnable work) throws InterruptedException {
        Thread thread = new Thread(work);
        thread.start();
        thread.join();
    }

    private static void expect(Object expected, Object actual) {
        if (!expected.equals(actual)) throw new AssertionError("\nexpected " + expected + "\n but got " + actual);
    }
}
