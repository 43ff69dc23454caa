package com.zembrook.framework;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Random;

/**
 * A mutation fuzzer for the local score file's reader ({@link LocalScoreService#parse}), which has
 * no libFuzzer of its own: it reads each seed, then mutates the seeds (bytes flipped, set, inserted
 * and removed, ranges copied, tokens of the format inserted, lines of two inputs spliced) with a
 * seeded random generator, keeping mutants that still hold entries as further starting points (up to
 * {@value #MAX_POOL}; then one in {@value #REPLACE_ONE_IN} takes the place of an earlier one).
 *
 * <p>Every input is read as the service reads a file (its first {@value LocalScoreService#MAX_FILE_BYTES}
 * bytes as ASCII) and must give a state within the file's rules: at most {@value
 * LocalScoreService#MAX_IDS} leaderboards and achievements with valid identifiers, each board 1 to
 * {@value LocalScoreService#BOARD_SIZE} distinct scores from 0 up, best first (equal scores never,
 * older dates first otherwise), every progress from 0 to 100; and the state written back must read
 * again to the same text. The reader must never throw.
 *
 * <p>Usage: {@code ScoreFileFuzz [-runs N] [-seconds S] [-seed N] [-artifacts DIR] SEED_FILE...};
 * a failing input is written to DIR (default: the current folder) as {@code crash-<hash>} and the
 * program exits with 1. Without -runs and -seconds only the seeds are read.
 */
public final class ScoreFileFuzz {
    private static final int MAX_MUTATIONS = 8;
    private static final int MAX_POOL = 512;
    private static final int REPLACE_ONE_IN = 8;
    private static final int MAX_INPUT = LocalScoreService.MAX_FILE_BYTES + 1024;
    private static final String[] TOKENS = {
        LocalScoreService.HEADER, "\n", "\r\n", " ", "  ", "\t", "score ", "achievement ", "signed-in yes",
        "signed-in no", "board_1", "a.b-c", "0", "-0", "+7", "2147483647", "2147483648", "-1", "99.5", "100",
        "100.00001", "NaN", "Infinity", "-Infinity", "1e2", "0x1p6", "50f", "2024-02-29", "2023-02-29",
        "+10000-01-01", "-0001-12-31", "9999-12-31", "\u0000", "\u00ff",
    };

    private final Random mRandom;
    private final List<byte[]> mPool = new ArrayList<>();
    private final Path mArtifacts;

    private ScoreFileFuzz(long seed, Path artifacts) {
        mRandom = new Random(seed);
        mArtifacts = artifacts;
    }

    public static void main(String[] args) throws IOException {
        long runs = 0;
        double seconds = 0;
        long seed = 1;
        Path artifacts = Paths.get(".");
        List<Path> seeds = new ArrayList<>();
        for (int i = 0; i < args.length; ++i) {
            switch (args[i]) {
                case "-runs":
                    runs = Long.parseLong(args[++i]);
                    break;
                case "-seconds":
                    seconds = Double.parseDouble(args[++i]);
                    break;
                case "-seed":
                    seed = Long.parseLong(args[++i]);
                    break;
                case "-artifacts":
                    artifacts = Paths.get(args[++i]);
                    break;
                default:
                    seeds.add(Paths.get(args[i]));
            }
        }
        if (seeds.isEmpty()) {
            System.err.println("usage: ScoreFileFuzz [-runs N] [-seconds S] [-seed N] [-artifacts DIR] SEED_FILE...");
            System.exit(2);
        }
        ScoreFileFuzz fuzz = new ScoreFileFuzz(seed, artifacts);
        for (Path file : seeds) {
            byte[] input = Files.readAllBytes(file);
            fuzz.check(input);
            fuzz.mPool.add(input);
        }
        long started = System.nanoTime();
        long deadline = seconds > 0 ? started + (long) (seconds * 1e9) : Long.MAX_VALUE;
        long done = 0;
        while ((runs > 0 || seconds > 0) && (runs == 0 || done < runs) && System.nanoTime() < deadline) {
            byte[] input = fuzz.mutant();
            if (fuzz.check(input)) fuzz.keep(input, seeds.size());
            ++done;
        }
        double elapsed = (System.nanoTime() - started) / 1e9;
        System.out.printf("ScoreFileFuzz: %d seeds and %d mutants in %.0f s (seed %d, %d starting points), clean%n",
                seeds.size(), done, elapsed, seed, fuzz.mPool.size());
    }

    /** Keeps {@code input} as a starting point: added, or in place of a kept mutant (never a seed). */
    private void keep(byte[] input, int seedCount) {
        if (mPool.size() < MAX_POOL) {
            mPool.add(input);
        } else if (mPool.size() > seedCount && mRandom.nextInt(REPLACE_ONE_IN) == 0) {
            mPool.set(seedCount + mRandom.nextInt(mPool.size() - seedCount), input);
        }
    }

    /** Checks one input; true when its state holds any entry. Exits on a failure. */
    private boolean check(byte[] input) throws IOException {
        try {
            int length = Math.min(input.length, LocalScoreService.MAX_FILE_BYTES);
            String text = new String(input, 0, length, StandardCharsets.US_ASCII);
            LocalScoreService.State state = LocalScoreService.parse(text);
            String broken = brokenRule(state);
            if (broken != null) fail(input, broken);
            String written = LocalScoreService.format(state);
            String again = LocalScoreService.format(LocalScoreService.parse(written));
            if (!again.equals(written)) fail(input, "the state written back reads as another:\n" + written + "--\n" + again);
            return state.signedIn || !state.boards.isEmpty() || !state.achievements.isEmpty();
        } catch (RuntimeException e) {
            fail(input, "the reader threw " + e);
            return false;
        }
    }

    /** The rule of the file that {@code state} breaks, or null. */
    private static String brokenRule(LocalScoreService.State state) {
        if (state.boards.size() > LocalScoreService.MAX_IDS) return "too many leaderboards";
        if (state.achievements.size() > LocalScoreService.MAX_IDS) return "too many achievements";
        for (Map.Entry<String, List<LocalScoreService.Entry>> board : state.boards.entrySet()) {
            if (!LocalScoreService.isValidId(board.getKey())) return "leaderboard id " + board.getKey();
            List<LocalScoreService.Entry> entries = board.getValue();
            if (entries.isEmpty() || entries.size() > LocalScoreService.BOARD_SIZE) return "board size " + entries.size();
            for (int i = 0; i < entries.size(); ++i) {
                LocalScoreService.Entry entry = entries.get(i);
                if (entry.score < 0 || entry.date == null) return "entry " + entry.score + " " + entry.date;
                if (i > 0 && entries.get(i - 1).score <= entry.score) return "board not best first";
            }
        }
        for (Map.Entry<String, Float> achievement : state.achievements.entrySet()) {
            if (!LocalScoreService.isValidId(achievement.getKey())) return "achievement id " + achievement.getKey();
            float percent = achievement.getValue();
            if (!(percent >= 0.0f && percent <= LocalScoreService.FULL_PROGRESS)) return "progress " + percent;
        }
        return null;
    }

    private byte[] mutant() {
        byte[] input = mPool.get(mRandom.nextInt(mPool.size()));
        int mutations = 1 + mRandom.nextInt(MAX_MUTATIONS);
        for (int i = 0; i < mutations; ++i) input = mutate(input);
        return input.length > MAX_INPUT ? java.util.Arrays.copyOf(input, MAX_INPUT) : input;
    }

    private byte[] mutate(byte[] input) {
        int at = input.length == 0 ? 0 : mRandom.nextInt(input.length + 1);
        switch (mRandom.nextInt(7)) {
            case 0: {  // flip a bit
                if (input.length == 0) return input;
                byte[] out = input.clone();
                out[Math.min(at, out.length - 1)] ^= (byte) (1 << mRandom.nextInt(8));
                return out;
            }
            case 1: {  // set a byte
                if (input.length == 0) return input;
                byte[] out = input.clone();
                out[Math.min(at, out.length - 1)] = (byte) mRandom.nextInt(256);
                return out;
            }
            case 2:  // insert a random byte
                return splice(input, at, at, new byte[] {(byte) mRandom.nextInt(256)});
            case 3: {  // remove a range
                int end = Math.min(input.length, at + 1 + mRandom.nextInt(16));
                return splice(input, Math.min(at, end), end, new byte[0]);
            }
            case 4: {  // copy a range elsewhere
                if (input.length == 0) return input;
                int from = mRandom.nextInt(input.length);
                int to = Math.min(input.length, from + 1 + mRandom.nextInt(64));
                return splice(input, at, at, java.util.Arrays.copyOfRange(input, from, to));
            }
            case 5:  // insert a token of the format
                return splice(input, at, at, TOKENS[mRandom.nextInt(TOKENS.length)].getBytes(StandardCharsets.ISO_8859_1));
            default: {  // the start of this input, the end of another
                byte[] other = mPool.get(mRandom.nextInt(mPool.size()));
                int from = other.length == 0 ? 0 : mRandom.nextInt(other.length + 1);
                return splice(input, at, input.length, java.util.Arrays.copyOfRange(other, from, other.length));
            }
        }
    }

    private static byte[] splice(byte[] input, int from, int to, byte[] insert) {
        byte[] out = new byte[input.length - (to - from) + insert.length];
        System.arraycopy(input, 0, out, 0, from);
        System.arraycopy(insert, 0, out, from, insert.length);
        System.arraycopy(input, to, out, from + insert.length, input.length - to);
        return out;
    }

    private void fail(byte[] input, String why) throws IOException {
        Path file = mArtifacts.resolve(String.format("crash-%08x", java.util.Arrays.hashCode(input)));
        Files.write(file, input);
        System.err.println("ScoreFileFuzz: " + why + "\ninput written to " + file);
        System.exit(1);
    }
}
