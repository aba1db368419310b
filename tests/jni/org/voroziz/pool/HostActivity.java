package org.voroziz.pool;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;

/** A complete host that notes what the game asks of it. */
final class HostActivity {
    static final List<String> calls = new ArrayList<>();
    /** What to do besides, by the name of the method. */
    static Map<String, Runnable> reactions = Map.of();
    private static final List<WeakReference<String>> texts = new ArrayList<>();

    static native void nativeExit();
    static native void nativeSkipLoading();
    static native void nativeExitDialog();
    static native void loginsuccess(String id, String nickname, String avatar, String email, String extra, String type);
    static native void showloginui();
    static native void loginfail(String message);
    static native void nativeVideoCallback(int placement, int status);
    static native void nativeGiftAdCallback(int status);

    static void showLoadingAdvertise() { note(); }
    static void exitApp() { note(); }
    static void confirmExit() { note(); }
    static int getLoadingMaxDuration() { note(); return 250; }
    static String getUid() { note(); return watched("id 🎱"); }
    static String getLanguage() { note(); return watched("de"); }
    static String getCountryCode() { note(); return watched("AT"); }
    static String getVersionCode() { note(); return watched("41"); }
    static int getNetworkStatus() { note(); return -1; }
    static void showAdvertise() { note(); }
    static void showBanner() { note(); }
    static void hideBanner() { note(); }
    static void rateGame() { note(); }
    static void showGiftAd() { note(); }
    static int getGiftCount() { note(); return 3; }
    static void showGift() { note(); }
    static int isShowCommunity() { note(); return 4; }
    static void goCommunity() { note(); }
    static void jumpMarket() { note(); }
    static int hasNativeAd() { note(); throw new IllegalStateException("thrown on purpose"); }
    static void showNativeAd(int a, int b, int c, int d, int e, int f) { note(a, b, c, d, e, f); }
    static void closeNativeAd() { note(); }
    static int hasVideoAd(int placement) { note(placement); return placement + 3; }
    static void seeReardsVideo(int placement) { note(placement); }
    static void clickFaceBookLoginFun() { note(); }
    static void clickGoogleLoginFun() { note(); }
    static void clickLogoutFun() { note(); }
    static void shareToFriends(String title, String text, String link) { note(title, text, link); }
    static void copyToClip(String text) { note(text); }
    static String getCommentsContent(int kind) { note(kind); return null; }
    static void userComments(int choice) { note(choice); }

    /** How many of the texts that crossed the bridge something still holds. */
    static long textsAlive() {
        System.gc();
        return texts.stream().filter(text -> text.get() != null).count();
    }

    private static String watched(String literal) {
        String text = new String(literal);
        texts.add(new WeakReference<>(text));
        return text;
    }

    private static void note(Object... arguments) {
        for (Object argument : arguments) {
            if (argument instanceof String) texts.add(new WeakReference<>((String) argument));
        }
        String method = new Throwable().getStackTrace()[1].getMethodName();
        calls.add(arguments.length == 0 ? method : method + Arrays.toString(arguments));
        reactions.getOrDefault(method, () -> {}).run();
    }
}
